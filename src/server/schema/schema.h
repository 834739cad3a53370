// The tables of the database, as data. Creating them, typing results and parameters, and writing
// rows all work from this one description.
#pragma once

#include <QHash>
#include <QStringList>

#include "platform/remote/row_set.h"

namespace pelvar::server {

// Who may write a table through the server. Every logged-in user may read all but a private one,
// within his reach (statements/reach.h).
enum class Access {
    Administrator,  // reference data, kept by the suite's other programs
    ByRight,        // the user's insert, edit or delete right, each for its operation
    AnyRight,       // rows that change along with a vacation, and definitions: any of those rights
    Notes,          // every user, auditors included, within the privacy of notes
    Stamped,        // inserted row by row, with the user, time and address that the server gives
    ServerOnly,
    Private,
};

// A column that the server numbers on insert, counting apart for each value of the scope.
struct Numbering {
    QString column;
    QStringList scope;
};

struct Table {
    using Columns = std::vector<ColumnInfo>;

    struct Options {
        Access access = Access::Administrator;
        Numbering numbering;
        QStringList indexes;
        QStringList uniqueIndexes;
    };

    // The key, like every list of names here, is separated by blanks.
    Table(QString name, const QString& key, std::initializer_list<Columns> groups);
    Table(QString name, const QString& key, std::initializer_list<Columns> groups, Options options);

    // In any letter case; null when there is none.
    const ColumnInfo* find(QStringView column) const;

    QString name;
    QStringList key;
    Columns columns;
    Options options;

private:
    QHash<QString, int> places_;  // of the columns, by their names in capitals
};

const std::vector<Table>& allTables();
// In any letter case; null when there is none.
const Table* findTable(QStringView name);
// The column of that name in the first table that has one.
const ColumnInfo* findColumn(QStringView name);

}  // namespace pelvar::server
