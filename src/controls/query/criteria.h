// The conditions and the order that the fields and the sort list of a query stand for.
#pragma once

#include <QStringList>

#include "controls/query/expression.h"

namespace pelvar {

// An entry of a sort list, written "FIELD - ASC" or "FIELD - DESC".
struct SortEntry {
    QString field;
    bool descending = false;

    // Throws for anything but a field's name and a direction.
    static SortEntry parse(const QString& text);
    static QString fieldOf(const QString& text);
    QString text() const;
};

// The name with "qualifier." before it, unless it has one or the qualifier is empty.
QString qualified(const QString& name, const QString& qualifier);
QString unqualified(const QString& name);

// What follows ORDER BY.
QString orderOf(const QStringList& sortList, const QString& qualifier);

// The text that the query dialog adds to a statement: its conditions, opened by " where " or by
// " and ", and its order. Throws for an expression that is refused.
QString AsignarSQL(const std::vector<TArCampos>& fields, const QStringList& sortList,
                   const QString& qualifier, bool clauswhere);

}  // namespace pelvar
