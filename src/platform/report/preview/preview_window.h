// The window in which a report is read, searched, printed and exported.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "platform/report/preview/outline_tree.h"
#include "platform/report/preview/page_view.h"

namespace pelvar::report {

class PreviewWindow : public QDialog {
public:
    // Runs the report again, for another page. Pages loaded from a file have none.
    using Rerun = std::function<Document(const PageSetup&)>;

    PreviewWindow(Document document, Rerun rerun, QWidget* parent);

private:
    QLayout* fileTools();
    QLayout* outputTools();
    QLayout* pageTools();
    QLayout* findTools();

    void save();
    void load();
    void showOutline();
    void changePage();
    void applyZoom();
    void showPosition();
    void find();

    Rerun rerun_;
    PageView* view_;
    OutlineTree* outline_;
    QToolButton* outlineButton_;
    QSpinBox* pageNumber_;
    QLabel* pageCount_;
    QComboBox* zoom_;
    QLineEdit* sought_;
};

}  // namespace pelvar::report
