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
#include <memory>
#include <stdexcept>

#include "core/current_operator.h"
#include "core/sentinels.h"
#include "settings/prepare_settings_window.h"
#include "settings/settings_window.h"
#include "support/database_fixture.h"
#include "support/window_seams.h"

namespace settings_test {

// The control of a window by its object name, among the window's own
// controls: the editors it owns are windows of their own with controls of the
// same names, and are not searched. A missing control fails the test.
template <class T>
T* OwnControl(QWidget* parent, const QString& name) {
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow()) continue;
        if (widget->objectName() == name) {
            if (T* match = qobject_cast<T*>(widget)) return match;
        }
        if (T* match = OwnControl<T>(widget, name)) return match;
    }
    return nullptr;
}

template <class T>
T* Child(QWidget* window, const QString& name) {
    T* child = OwnControl<T>(window, name);
    if (!child) {
        throw std::runtime_error("no control " + name.toStdString() + " in " +
                                 window->objectName().toStdString());
    }
    return child;
}

// Makes `row` (0-based) of a grid current, as a click on it does.
inline void PickRow(QWidget* window, const QString& grid, int row) {
    auto* view = Child<QTableView>(window, grid);
    view->setCurrentIndex(view->model()->index(row, 0));
}

// In an editor that picks goods into a staged list: makes the goods row with
// this code current in its goods list "DBGrid1".
inline void PickGoods(QWidget* editor, const QString& code) {
    auto* grid = Child<QTableView>(editor, "DBGrid1");
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (grid->model()->index(row, 0).data().toString() == code) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            return;
        }
    }
    ADD_FAILURE() << "no goods " << code.toStdString();
}

// How many rows the editor's staged list "DBGrid2" shows.
inline int StagedRows(QWidget* editor) {
    return Child<QTableView>(editor, "DBGrid2")->model()->rowCount();
}

class SettingsWindowTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(SuperUserName);
        window = std::make_unique<TxtszForm>();
    }
    void TearDown() override {
        window.reset();
        DatabaseFixture::TearDown();
    }

    // The preparation of an opening, without showing the window.
    void Prepare(const QString& startPage = kBasePage) { window->PrepareForOpening(startPage); }

    template <class T>
    T* control(const QString& name) {
        return Child<T>(window.get(), name);
    }

    qint64 count(const QString& sql) { return scalar(sql).toLongLong(); }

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

    RecordingPrompts prompts;
    ScriptedModals modals;
    std::unique_ptr<TxtszForm> window;
};

}  // namespace settings_test
