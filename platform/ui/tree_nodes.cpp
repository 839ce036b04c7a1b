/*
 * Builds folder nodes for tree widgets and finds a node by a caller's test.
 */
#include "platform/ui/tree_nodes.h"

#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QWidget>

QIcon TreeNodeIcon(const QWidget* window) {
    QIcon icon = window->style()->standardIcon(QStyle::SP_DirClosedIcon);
    // Filed under QIcon::Selected, the open folder is drawn for a selected node without any signal
    // handling.
    icon.addPixmap(window->style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    return icon;
}

QTreeWidgetItem* NewTreeNode(const QString& text, const QIcon& icon) {
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setIcon(0, icon);
    node->setData(0, kTreeImageRole, 0);
    node->setData(0, kTreeSelectedImageRole, 1);
    // The node has no parent yet, so it belongs to the caller until it is added to a tree.
    return node;
}

QTreeWidgetItem* FindTreeNode(QTreeWidget* tree,
                              const std::function<bool(QTreeWidgetItem*)>& match) {
    // The iterator has no filter flags, so collapsed and hidden nodes are tested too.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (match(*it)) return *it;
    }
    return nullptr;
}
