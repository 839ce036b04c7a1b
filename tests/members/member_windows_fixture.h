#pragma once
// The member windows as the console has them, over a new database: the super
// user logged in, prompts recorded, modal windows scripted, previews kept and
// the clock standing on 2024-03-15 10:30.
#include <QString>
#include <memory>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "members/members_windows.h"
#include "platform/report/report_preview.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"
#include "support/window_set_fixture.h"

class MemberWindowsFixture : public WindowSetFixture<MembersWindows> {
  protected:
    void BeforeWindows() override { SetCurrentOperatorName(SuperUserName); }

    qint64 count(const QString& sql) { return scalar(sql).toLongLong(); }

    // A member row by the columns a test names; the rest keep their defaults.
    void member(const QString& number, test_rows::Columns columns = {}) {
        columns.insert(columns.begin(), {QStringLiteral("会员编号"), number});
        test_rows::InsertRow(db(), QStringLiteral("会员信息"), columns);
    }
    // An operator who holds only the given rights.
    void logInWith(const QStringList& rights);
};

inline void MemberWindowsFixture::logInWith(const QStringList& rights) {
    const QString name = QStringLiteral("收银员");
    for (const QString& right : rights) {
        test_rows::GiveRight(db(),
                             {.operatorName = name, .category = std::nullopt, .right = right});
    }
    SetCurrentOperatorName(name);
}
