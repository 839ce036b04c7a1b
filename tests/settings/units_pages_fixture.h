#pragma once
// The settings window with the pages "基础项目设置", "技师设置" and "会员设置"
// placed into it, over a new database, with the prompts recorded, every modal
// window run by a script and the console's board recorded, for the tests of
// those pages and their dialogs.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include "core/board_link.h"
#include "settings/member_settings_page.h"
#include "settings/settings_pages_install.h"
#include "settings/settings_window.h"
#include "settings/technician_settings_page.h"
#include "settings/unit_settings_page.h"
#include "support/recording_board.h"
#include "support/window_controls.h"
#include "support/window_fixture.h"

namespace units_test {

class PagesTest : public WindowFixture<TxtszForm> {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        units = InstallUnitSettingsPage(window.get());
        technicians = InstallTechnicianSettingsPage(window.get());
        members = InstallMemberSettingsPage(window.get());
        ASSERT_NE(units, nullptr);
        ASSERT_NE(technicians, nullptr);
        ASSERT_NE(members, nullptr);
    }
    QString text(const QString& sql) { return scalar(sql).toString(); }

    // The texts of one column of a grid as shown, row by row.
    QStringList column(const QString& grid, int col) {
        return GridColumnTexts(control<QTableView>(grid), col);
    }
    // Makes the row of a grid current whose column `col` shows `value`, as a
    // click on it does; fails the test when no row shows it.
    void pick(const QString& grid, int col, const QString& value) {
        PickGridRow(control<QTableView>(grid), col, value);
    }

    FixedClock clock;
    RecordingBoard board;
    UnitSettingsPage* units = nullptr;
    TechnicianSettingsPage* technicians = nullptr;
    MemberSettingsPage* members = nullptr;
};

}  // namespace units_test
