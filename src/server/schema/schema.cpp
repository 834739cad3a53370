/*
 * Builds the lists of columns from which tables are declared, and looks up tables and columns by
 * name. The full set is put together on the first call of allTables() and then stays for the life
 * of the program. Both look-ups point into it, so their results remain valid and can be compared
 * by address.
 */
#include "server/schema/schema.h"

#include <QHash>

#include "platform/core/text.h"
#include "server/schema/tables.h"

namespace pelvar::server {

// Names are parted by exactly one blank: split() keeps empty parts, so two in a row would declare
// a column without a name.
Table::Columns tables::typed(Type type, const QString& names, int size) {
    Columns columns;
    for (const QString& name : names.split(' '))
        columns.push_back({name, type, size});
    return columns;
}

Table::Columns tables::joined(std::initializer_list<Columns> groups) {
    Columns columns;
    for (const Columns& group : groups)
        columns.insert(columns.end(), group.begin(), group.end());
    return columns;
}

Table::Table(QString name, const QString& key, std::initializer_list<Columns> groups)
    : Table(std::move(name), key, groups, {}) {}

Table::Table(QString name, const QString& key, std::initializer_list<Columns> groups,
             Options options)
    : name(std::move(name)),
      key(key.split(' ', Qt::SkipEmptyParts)),
      columns(tables::joined(groups)),
      options(std::move(options)) {
    // Places follow the order of the columns, which find() relies on. Key names must match in
    // letter case too.
    for (int place = 0; ColumnInfo & column : columns) {
        column.key = this->key.contains(column.name);
        places_.insert(column.name.toUpper(), place++);
    }
}

const ColumnInfo* Table::find(QStringView column) const {
    const int place = places_.value(column.toString().toUpper(), -1);
    return place < 0 ? nullptr : &columns[place];
}

const std::vector<Table>& allTables() {
    static const std::vector<Table> all = [] {
        std::vector<Table> list = tables::payroll();
        std::ranges::move(tables::general(), std::back_inserter(list));
        return list;
    }();
    return all;
}

const Table* findTable(QStringView name) {
    const auto found = std::ranges::find_if(
        allTables(), [&](const Table& table) { return sameName(table.name, name); });
    return found == allTables().end() ? nullptr : &*found;
}

const ColumnInfo* findColumn(QStringView name) {
    // Names are stored as declared but sought in capitals, so a column must be declared in
    // capitals to be found.
    static const auto byName = [] {
        QHash<QString, const ColumnInfo*> columns;
        for (const Table& table : allTables())
            for (const ColumnInfo& column : table.columns)
                if (!columns.contains(column.name))
                    columns[column.name] = &column;
        return columns;
    }();
    return byName.value(name.toString().toUpper());
}

}  // namespace pelvar::server
