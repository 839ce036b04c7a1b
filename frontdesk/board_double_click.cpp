/*
 * Turns a double click on the board into opening one window. Run takes the selected item, reads
 * its unit from the item's text and asks FindRow for the row that fits the console's board mode
 * and the unit's state. The row's opener runs only after its right, if it names one, is granted.
 */
#include "frontdesk/board_double_click.h"

#include <QListWidget>

#include "core/console_window.h"
#include "core/operator_rights.h"

void BoardDoubleClick::AddRow(int boardMode, const QString& state, const QString& rightsName,
                              Opener open) {
    rows_.append({boardMode, state, rightsName, std::move(open)});
}

bool BoardDoubleClick::HasRow(int boardMode, const QString& state) const {
    for (const Row& row : rows_) {
        if (row.boardMode == boardMode && row.state == state) return true;
    }
    return false;
}

const BoardDoubleClick::Row* BoardDoubleClick::FindRow(int boardMode, const QString& state) const {
    // An exact match returns at once, while the first "*" row is only remembered, so a "*" row
    // added earlier never hides a state's own row.
    const Row* anyOther = nullptr;
    for (const Row& row : rows_) {
        if (row.boardMode != boardMode) continue;
        if (row.state == state && !state.isEmpty()) return &row;
        if (row.state == kAnyOtherState && !anyOther) anyOther = &row;
    }
    return anyOther;
}

void BoardDoubleClick::Run(QListWidget* view) {
    // Cleared before the checks, so a double click without a selection leaves no earlier item
    // behind.
    console_.SelectedBoardItem = nullptr;
    if (!view) return;
    const QList<QListWidgetItem*> selected = view->selectedItems();
    if (selected.isEmpty()) return;
    console_.SelectedBoardItem = selected.first();
    const BoardUnit unit = ReadUnitRow(selected.first()->text());
    const Row* row = FindRow(console_.BoardMode, unit.state);
    if (!row || !row->open) return;
    if (!row->rightsName.isEmpty() && !CheckOperatorRight(row->rightsName)) return;
    row->open(unit);
}
