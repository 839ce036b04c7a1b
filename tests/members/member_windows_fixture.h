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
#include "support/bill_rows.h"
#include "support/database_fixture.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

class MemberWindowsFixture : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(SuperUserName);
        console = std::make_unique<TmainForm>();
        windows = std::make_unique<MembersWindows>(*console);
    }
    void TearDown() override {
        windows.reset();
        console.reset();
        StopBackgroundWork();
        DatabaseFixture::TearDown();
    }

    template <class T>
    static T* in(QWidget* window, const QString& name) {
        return FindOwnControl<T>(window, name);
    }
    qint64 count(const QString& sql) { return scalar(sql).toLongLong(); }

    // A member row by the columns a test names; the rest keep their defaults.
    void member(const QString& number, billrows::Columns columns = {}) {
        columns.insert(columns.begin(), {QStringLiteral("会员编号"), number});
        billrows::InsertRow(db(), QStringLiteral("会员信息"), columns);
    }
    // An operator who holds only the given rights.
    void logInWith(const QStringList& rights);

    FixedClock clock;
    RecordingPrompts prompts;
    ScriptedModals modals;
    PreviewRecorder previews;
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<MembersWindows> windows;
};

inline void MemberWindowsFixture::logInWith(const QStringList& rights) {
    const QString name = QStringLiteral("收银员");
    for (const QString& right : rights) {
        billrows::InsertRow(db(), QStringLiteral("工作人员操作权限"),
                            {{QStringLiteral("操作人员"), name},
                             {QStringLiteral("系统功能名称"), right},
                             {QStringLiteral("操作权限"), 1}});
    }
    SetCurrentOperatorName(name);
}
