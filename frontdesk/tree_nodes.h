#pragma once
#include <QIcon>
#include <QString>

class QTreeWidgetItem;
class QWidget;

// The front desk's trees (wristbands by type, goods by category): every
// node shows image 0, and image 1 while it is selected.
inline constexpr int kTreeImageRole = Qt::UserRole + 1;
inline constexpr int kTreeSelectedImageRole = Qt::UserRole + 2;

// Image 0 a closed folder, image 1 an open one.
QIcon TreeNodeIcon(const QWidget* window);
// A node with that text and icon, its image numbers in the roles above.
QTreeWidgetItem* NewTreeNode(const QString& text, const QIcon& icon);
