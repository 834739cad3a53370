// Asks how the vacation report is to be grouped. It keeps the choice from one run to the next.
#pragma once

#include <QButtonGroup>
#include <QDialog>

namespace pelvar {

class TFrmMenu : public QDialog {
public:
    explicit TFrmMenu(QWidget* parent = nullptr);

    // 0 cost centre, 1 work centre, 2 dependency, 3 none.
    int grouping() const { return choice_.checkedId(); }
    // The order in which that grouping needs the rows; empty when any will do.
    QString orderClause() const;

private:
    QButtonGroup choice_;
};

}  // namespace pelvar
