// What a template under design can refer to: data sets with their fields, variables and functions.
#pragma once

#include <QTreeWidget>

#include "platform/report/designer/draft.h"
#include "platform/report/environment.h"

namespace pelvar::report {

class Catalog {
public:
    Catalog(const Draft& draft, const Environment& environment)
        : draft_(draft), environment_(environment) {}

    const Environment& environment() const { return environment_; }
    QStringList dataSets() const;
    // A query has none until its columns have been read.
    std::vector<Rows::Column> columnsOf(const QString& dataSet) const;
    QStringList fieldsOf(const QString& dataSet) const;
    QStringList qualifiedFields() const;

    // Runs the query with its parameters null: their expressions belong to a run of the report.
    void readColumns(const QueryDefinition& query);

    Event<> onChange;

private:
    const Draft& draft_;
    const Environment& environment_;
    std::map<QString, std::vector<Rows::Column>> columnsBySql_;
};

// Activating an entry adds an item that shows it.
class CatalogTree : public QTreeWidget {
public:
    CatalogTree(Draft& draft, Catalog& catalog);

    void addCurrentEntry();

private:
    void fill();
    void addEntry(QTreeWidgetItem* group, const QString& caption, Item item,
                  const QString& hint = {});

    Draft& draft_;
    const Catalog& catalog_;
    QStringList shownDataSets_;
    std::map<const QTreeWidgetItem*, Item> items_;
};

}  // namespace pelvar::report
