// The outline of a report beside its pages: the groups as a tree, each of which shows where it
// begins.
#pragma once

#include <QTreeWidget>

#include "platform/report/document.h"

namespace pelvar::report {

class OutlineTree : public QTreeWidget {
public:
    explicit OutlineTree(QWidget* parent = nullptr);

    void setOutline(const std::vector<OutlineEntry>& outline);

    // The entry chosen, by click, keys or Enter.
    std::function<void(const OutlineEntry&)> onChoice;

private:
    void choose(QTreeWidgetItem* item);

    std::vector<OutlineEntry> outline_;
};

}  // namespace pelvar::report
