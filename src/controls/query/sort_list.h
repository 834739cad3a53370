// The fields by which a query is ordered, with the buttons that arrange them.
#pragma once

#include <QGroupBox>

class QListWidget;
class QRadioButton;

namespace pelvar {

class SortList : public QGroupBox {
public:
    SortList();

    // As SortEntry writes them.
    QStringList entries() const;
    void setEntries(const QStringList& entries);
    // In the direction chosen, unless the field is there already.
    void add(const QString& field);

private:
    QString entryFor(const QString& field) const;
    void moveSelected(int step);

    QListWidget* ListBoxO;
    QRadioButton* descending_;
};

}  // namespace pelvar
