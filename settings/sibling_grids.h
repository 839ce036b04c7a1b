#pragma once
#include <QList>
#include <QString>

class QWidget;

// Reloads a list of the window that `inside` belongs to, by the list's object
// name ("DBGrid4"), after its dataset was reopened by another page's change
// (a room type's goods category and items). Nothing when the window has no
// such list or the list is not bound to a dataset.
void ReloadWindowGrid(QWidget* inside, const QString& gridName, const QList<int>& widths);
