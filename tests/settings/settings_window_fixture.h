#pragma once
// A database with the settings window built over it, the prompts recorded and
// every modal window run by a script, for the tests of the settings pages and
// their editors.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include "settings/prepare_settings_window.h"
#include "settings/settings_window.h"
#include "support/window_controls.h"
#include "support/window_fixture.h"

namespace settings_test {

// Makes `row` (0-based) of a grid current, as a click on it does.
inline void PickRow(QWidget* window, const QString& grid, int row) {
    auto* view = control<QTableView>(window, grid);
    view->setCurrentIndex(view->model()->index(row, 0));
}

// In an editor that picks goods into a staged list: makes the goods row with
// this code current in its goods list "DBGrid1".
inline void PickGoods(QWidget* editor, const QString& code) {
    PickGridRow(control<QTableView>(editor, "DBGrid1"), 0, code);
}

// How many rows the editor's staged list "DBGrid2" shows.
inline int StagedRows(QWidget* editor) {
    return control<QTableView>(editor, "DBGrid2")->model()->rowCount();
}

class SettingsWindowTest : public WindowFixture<TxtszForm> {
  protected:
    // The preparation of an opening, without showing the window.
    void Prepare(const QString& startPage = kBasePage) { window->PrepareForOpening(startPage); }

    // The rows of a three-column select with one text parameter, in the order
    // read, each as "first/second/third".
    QStringList slashedRows(const QString& sql, const QString& parameter, const QString& value) {
        Query q(db(), sql);
        q.bindText(parameter, value);
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            rows << q.field(0).asString() + "/" + q.field(1).asString() + "/" +
                        q.field(2).asString();
        }
        return rows;
    }
};

}  // namespace settings_test
