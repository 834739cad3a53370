// The window in which a user changes a template. It works on a copy.
#pragma once

#include <QDialog>
#include <QTabWidget>

#include "platform/report/designer/catalog.h"

namespace pelvar::report {

class Designer : public QDialog {
public:
    Designer(const Template& design, const Environment& environment, QWidget* parent);
    ~Designer() override;

    const Template& design() const { return draft_.design(); }
    std::function<void()> onPreview;

    // Asks first, when there are changes to lose.
    void reject() override;

private:
    QLayout* tools();
    QWidget* bandTool();
    QWidget* layoutPage();
    QWidget* scriptPage();
    void finishTyping();

    const Template initial_;
    Draft draft_;
    Catalog catalog_;
    CatalogTree* tree_;
    QTabWidget* pages_;
};

}  // namespace pelvar::report
