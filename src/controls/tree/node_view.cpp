/*
 * Turns rows into tree items and indexes them by node id, so that a parent is found without
 * walking the tree. Children are loaded on demand: add gives an expand mark to items that may have
 * some, and opening one raises onOpen, whose handler is to add them.
 */
#include "controls/tree/node_view.h"

#include "platform/widgets/icons.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// Carries its node with it, so the item alone is enough to know what to load.
struct NodeItem : QTreeWidgetItem {
    explicit NodeItem(TreeNode node) : node(std::move(node)) {}

    const TreeNode node;
};

}  // namespace

TreeNode TreeNode::read(const DataSet& rows) {
    return {rows["RMT_ANIV"].asInt(), rows["RMT_ANTE"].asInt(), rows["NUM_NIVE"].asInt(),
            rows["COD_NIVE"].asInt(), rows["NOM_NIVE"].asString().trimmed()};
}

NodeView::NodeView(QTreeWidget* view, QString separator)
    : view_(view), separator_(std::move(separator)) {
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    // The widget may outlive this object, so the connections must end with it.
    connect(view, &QTreeWidget::itemDoubleClicked, this, &NodeView::open);
    connect(view, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // An item that has children already is not loaded again on expanding; a double click
        // raises onOpen regardless.
        if (item->childCount() == 0)
            open(item);
    });
}

const TreeNode& NodeView::nodeOf(const QTreeWidgetItem* item) {
    // The cast is unchecked: it holds because add creates only NodeItem objects, so no other kind
    // may be put into this widget.
    return static_cast<const NodeItem*>(item)->node;
}

void NodeView::open(QTreeWidgetItem* item) {
    guarded([&] {
        onOpen(item);
        // Takes the expand mark off a node that proved to have no children. If the handler throws,
        // this is skipped and the mark stays for another try.
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    });
}

void NodeView::clear() {
    // The widget owns the items and deletes them, so the index must not outlive them.
    items_.clear();
    view_->clear();
}

void NodeView::add(const DataSet& rows, bool mayHaveMoreChildren) {
    const QIcon root = picture("VxNivel"), branch = picture("carpeta");
    rows.forEachRow([&] {
        const TreeNode node = TreeNode::read(rows);
        if (items_.contains(node.id))
            return;
        auto* item = new NodeItem(node);
        // Code 12, id 345, separator "-" and name Ventas give "[12-345] Ventas".
        item->setText(0, '[' + QString::number(node.code) + separator_ + QString::number(node.id) +
                             "] " + node.name);
        item->setIcon(0, node.level == 1 ? root : branch);
        if (mayHaveMoreChildren && node.level < kTreeLevels)
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        // Parents must come before their children in the rows: a node whose parent is not indexed
        // yet becomes a root, and is not moved later.
        QTreeWidgetItem* parent = node.parentId != 0 ? find(node.parentId) : nullptr;
        (parent ? parent : view_->invisibleRootItem())->addChild(item);
        items_.insert(node.id, item);
    });
}

void NodeView::reveal(QTreeWidgetItem* item) {
    view_->setCurrentItem(item);
    view_->scrollToItem(item, QTreeWidget::PositionAtCenter);
}

}  // namespace pelvar
