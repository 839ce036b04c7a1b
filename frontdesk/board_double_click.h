#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "core/unit_row.h"

class QListWidget;
class TmainForm;

// The unit a double click on the board names: its [手牌房间] row.
using BoardUnit = UnitRow;

// The board's double click (NewListViewDblClick): the selected item of the
// list view clicked becomes the console's SelectedBoardItem, its unit is
// read, and the row of the table for the board's mode and the unit's state
// checks its right (once) and opens its window. A state without a row of its
// own takes the mode's row for any other state, if there is one; otherwise
// nothing happens. Each front-desk window adds its rows.
class BoardDoubleClick {
  public:
    using Opener = std::function<void(const BoardUnit&)>;
    // The state of a row that stands for every state without a row of its own
    // (also the empty one).
    static inline const QString kAnyOtherState = QStringLiteral("*");

    explicit BoardDoubleClick(TmainForm& console) : console_(console) {}

    // A row: on board mode `boardMode`, a unit in `state` needs the right
    // `rightsName` (empty: none) and then opens with `open`.
    void AddRow(int boardMode, const QString& state, const QString& rightsName, Opener open);
    bool HasRow(int boardMode, const QString& state) const;

    // The double click on `view` (the console passes the list view).
    void Run(QListWidget* view);

  private:
    struct Row {
        int boardMode;
        QString state;
        QString rightsName;
        Opener open;
    };
    const Row* FindRow(int boardMode, const QString& state) const;

    TmainForm& console_;
    QList<Row> rows_;
};
