// The designer's page for the template's own queries and their parameters.
#pragma once

#include <QListWidget>
#include <QTableWidget>

#include "platform/report/designer/catalog.h"
#include "platform/report/property_editor.h"

namespace pelvar::report {

class QueryPage : public QWidget {
public:
    // The catalog's environment must have a query server.
    QueryPage(Draft& draft, Catalog& catalog);

private:
    const QueryDefinition* query() const;
    QWidget* addEditor(const QString& propertyName);
    void changeQuery(const std::function<void(QueryDefinition&)>& work, const QString& topic);
    void addQuery();
    void removeQuery();
    void refresh();
    void addParameterRow(int index);

    Draft& draft_;
    QListWidget* list_;
    QTableWidget* parameters_;
    QWidget* details_;
    std::vector<std::function<void(const QueryDefinition&)>> refreshers_;
};

}  // namespace pelvar::report
