#pragma once
// A grid's column as the operator sees it: each cell's text, with "|R" after
// it where the cell is right aligned (money), read through the view.
#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

inline QStringList GridColumnShown(QTableView* grid, int column) {
    QStringList cells;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QModelIndex index = grid->model()->index(row, column);
        const int alignment = index.data(Qt::TextAlignmentRole).toInt();
        const bool right = (alignment & Qt::AlignHorizontal_Mask) == Qt::AlignRight;
        cells << index.data().toString() + (right ? QStringLiteral("|R") : QString());
    }
    return cells;
}
