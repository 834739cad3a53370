/*
 * Builds a tree from a flat list of entries and reports the one the user picks. Each item carries
 * the index of its entry in outline_, where choose() looks it up for onChoice. One click may raise
 * two of the signals, so onChoice must bear being called twice with the same entry.
 */
#include "platform/report/preview/outline_tree.h"

#include <QHeaderView>

#include "platform/widgets/slots.h"

namespace pelvar::report {

OutlineTree::OutlineTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("ArbolEsquema");
    setToolTip("Esquema del reporte");
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);  // a report may have thousands of groups
    onSignal(this, &QTreeWidget::currentItemChanged,
             [this](QTreeWidgetItem* item, QTreeWidgetItem*) { choose(item); });
    // A click or Enter on the current entry goes back to it.
    onSignal(this, &QTreeWidget::itemClicked, [this](QTreeWidgetItem* item, int) { choose(item); });
    onSignal(this, &QTreeWidget::itemActivated,
             [this](QTreeWidgetItem* item, int) { choose(item); });
}

void OutlineTree::setOutline(const std::vector<OutlineEntry>& outline) {
    // Clearing the tree can change the current item, which must not pass for a choice.
    const QSignalBlocker quiet(this);
    clear();
    outline_ = outline;
    std::vector<QTreeWidgetItem*> parents;  // the last item of each level above
    QList<QTreeWidgetItem*> topLevel;
    for (int index = 0; const OutlineEntry& entry : outline_) {
        // Cuts the path back to the ancestors of the entry. For levels 0, 1, 1, 0 it keeps 0, 1, 1
        // and 0 items, so the middle two go under the first.
        parents.resize(std::min<size_t>(parents.size(), size_t(entry.level)));
        auto* item = new QTreeWidgetItem(QStringList{entry.title});
        item->setData(0, Qt::UserRole, index++);
        item->setToolTip(0, QString("%1 (página %2)").arg(entry.title).arg(entry.page + 1));
        if (parents.empty())
            topLevel << item;
        else
            parents.back()->addChild(item);
        parents.push_back(item);
    }
    addTopLevelItems(topLevel);
}

void OutlineTree::choose(QTreeWidgetItem* item) {
    if (item && onChoice)
        onChoice(outline_[item->data(0, Qt::UserRole).toInt()]);
}

}  // namespace pelvar::report
