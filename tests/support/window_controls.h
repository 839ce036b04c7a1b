#pragma once
// Finding what a test drives in a window: a control by its object name and a
// grid row by the text it shows.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>
#include <stdexcept>

// The control of a window by its object name, among the window's own
// controls: the dialogs it owns are windows of their own with controls of the
// same numbered names, and are not searched. A missing control throws, which
// fails the test.
template <class T>
T* FindOwnControl(QWidget* window, const QString& name);

namespace window_controls_detail {
template <class T>
T* Search(QWidget* parent, const QString& name) {
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow()) continue;
        if (widget->objectName() == name) {
            if (T* match = qobject_cast<T*>(widget)) return match;
        }
        if (T* match = Search<T>(widget, name)) return match;
    }
    return nullptr;
}
}  // namespace window_controls_detail

template <class T>
T* FindOwnControl(QWidget* window, const QString& name) {
    if (T* match = window_controls_detail::Search<T>(window, name)) return match;
    throw std::runtime_error("no control " + name.toStdString() + " in " +
                             window->objectName().toStdString());
}

// The name the tests find a control by.
template <class T = QWidget>
T* control(QWidget* window, const QString& name) {
    return FindOwnControl<T>(window, name);
}

// The texts of one column of a grid as shown, top to bottom.
inline QStringList GridColumnTexts(QTableView* grid, int column = 0) {
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        texts << grid->model()->index(row, column).data().toString();
    }
    return texts;
}

// The first row of a grid whose `column` shows `text`; -1 when none does.
inline int FindGridRow(QTableView* grid, int column, const QString& text) {
    return static_cast<int>(GridColumnTexts(grid, column).indexOf(text));
}

// Makes the row of a grid current whose `column` shows `text`, as a click on
// it does; fails the test and returns false when no row shows it.
inline bool PickGridRow(QTableView* grid, int column, const QString& text) {
    const int row = FindGridRow(grid, column, text);
    if (row < 0) {
        ADD_FAILURE() << "no row " << text.toStdString() << " in "
                      << grid->objectName().toStdString();
        return false;
    }
    grid->setCurrentIndex(grid->model()->index(row, column));
    return true;
}
