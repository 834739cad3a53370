// A tree widget filled with the nodes of an organisation tree, each found by its id at once.
#pragma once

#include <QHash>
#include <QPointer>
#include <QTreeWidget>

#include "platform/dataset/data_set.h"

namespace pelvar {

inline constexpr int kTreeLevels = 7;

constexpr bool isTreeLevel(int level) {
    return level >= 1 && level <= kTreeLevels;
}

struct TreeNode {
    int id = 0;
    int parentId = 0;  // 0 for a root
    int level = 0;
    int code = 0;
    QString name;

    // From the row being read of a query on GN_ANIVE and GN_NIVEL.
    static TreeNode read(const DataSet& rows);
};

class NodeView : public QObject {
public:
    // `separator` stands between a node's code and its id in its caption.
    NodeView(QTreeWidget* view, QString separator);

    // Null once the widget is gone.
    QTreeWidget* widget() const { return view_; }
    static const TreeNode& nodeOf(const QTreeWidgetItem* item);

    // The item wants its children: it was double clicked, or opened while it had none.
    Event<QTreeWidgetItem*> onOpen;

    void clear();
    QTreeWidgetItem* find(int id) const { return items_.value(id); }
    // Adds every row under its parent, or as a root when that is not shown. A node that is already
    // shown is skipped, so a cycle of parents ends.
    void add(const DataSet& rows, bool mayHaveMoreChildren = true);
    // Makes it the current item, in the middle of the view.
    void reveal(QTreeWidgetItem* item);

private:
    void open(QTreeWidgetItem* item);

    QPointer<QTreeWidget> view_;
    QString separator_;
    QHash<int, QTreeWidgetItem*> items_;
};

}  // namespace pelvar
