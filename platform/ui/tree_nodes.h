#pragma once
#include <QIcon>
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The trees of wristbands, rooms and goods (by type, category or bill): every
// node shows image 0, and image 1 while it is selected.
inline constexpr int kTreeImageRole = Qt::UserRole + 1;
inline constexpr int kTreeSelectedImageRole = Qt::UserRole + 2;

// Image 0 a closed folder, image 1 an open one.
QIcon TreeNodeIcon(const QWidget* window);
// A node with that text and icon, its image numbers in the roles above.
QTreeWidgetItem* NewTreeNode(const QString& text, const QIcon& icon);

// The first node of the tree in index order (a top node, then its children
// depth first, then the next top node) that `match` accepts; nullptr when none.
QTreeWidgetItem* FindTreeNode(QTreeWidget* tree,
                              const std::function<bool(QTreeWidgetItem*)>& match);
