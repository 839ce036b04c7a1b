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
#include <memory>
#include <stdexcept>

#include "core/board_link.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "settings/member_settings_page.h"
#include "settings/settings_pages_install.h"
#include "settings/settings_window.h"
#include "settings/technician_settings_page.h"
#include "settings/unit_settings_page.h"
#include "support/database_fixture.h"
#include "support/recording_board.h"
#include "support/window_seams.h"

namespace units_test {

// The control of a window by its object name, among the controls of that
// window itself (not of the dialogs it owns, whose controls have the same
// numbered names); a missing one fails the test.
template <class T>
T* Find(QWidget* window, const QString& name) {
    for (T* child : window->findChildren<T*>(name)) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->window() == window->window()) return child;
    }
    throw std::runtime_error("no control " + name.toStdString() + " in " +
                             window->objectName().toStdString());
}

// The first column of every row a grid shows, top to bottom.
inline QStringList FirstColumnTexts(QTableView* grid) {
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        texts << grid->model()->index(row, 0).data().toString();
    }
    return texts;
}

class PagesTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(SuperUserName);
        window = std::make_unique<TxtszForm>();
        units = InstallUnitSettingsPage(window.get());
        technicians = InstallTechnicianSettingsPage(window.get());
        members = InstallMemberSettingsPage(window.get());
        ASSERT_NE(units, nullptr);
        ASSERT_NE(technicians, nullptr);
        ASSERT_NE(members, nullptr);
    }
    void TearDown() override {
        window.reset();
        DatabaseFixture::TearDown();
    }

    template <class T>
    T* control(const QString& name) {
        return Find<T>(window.get(), name);
    }

    qint64 count(const QString& sql) { return scalar(sql).toLongLong(); }
    QString text(const QString& sql) { return scalar(sql).toString(); }

    // The texts of one column of a grid as shown, row by row.
    QStringList column(const QString& grid, int col) {
        auto* view = control<QTableView>(grid);
        QStringList values;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            values << view->model()->index(row, col).data().toString();
        }
        return values;
    }
    // Makes the row of a grid current whose column `col` shows `value`, as a
    // click on it does; fails the test when no row shows it.
    void pick(const QString& grid, int col, const QString& value) {
        auto* view = control<QTableView>(grid);
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            if (view->model()->index(row, col).data().toString() == value) {
                view->setCurrentIndex(view->model()->index(row, col));
                return;
            }
        }
        ADD_FAILURE() << "no row " << value.toStdString() << " in " << grid.toStdString();
    }

    RecordingPrompts prompts;
    ScriptedModals modals;
    FixedClock clock;
    RecordingBoard board;
    std::unique_ptr<TxtszForm> window;
    UnitSettingsPage* units = nullptr;
    TechnicianSettingsPage* technicians = nullptr;
    MemberSettingsPage* members = nullptr;
};

}  // namespace units_test
