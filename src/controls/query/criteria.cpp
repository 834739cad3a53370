/*
 * Turns the fields that the user filled in, and the sort list, into SQL text to append to a
 * statement. AsignarSQL reads each field through readExpression, lets conditionOn choose the
 * comparison by the field's kind, and puts the order after the conditions. Sort entries pass
 * through SortEntry::parse before they reach the text, since their field names are written
 * unquoted.
 */
#include "controls/query/criteria.h"

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/core/text.h"
#include "platform/sql/clauses.h"

namespace pelvar {
namespace {

constexpr char kSortSeparator[] = " - ";

QString directionOf(const SortEntry& entry) {
    return entry.descending ? "DESC" : "ASC";
}

QString conditionOn(const TArCampos& field, const QString& name, const Expression& expression) {
    switch (field.lStTipoCampo) {
    case FieldKind::Number: return expression.conditionOn(name, "=");
    case FieldKind::Date: return expression.conditionOn(name, " = ");
    case FieldKind::Memo: return expression.conditionOn(name, " like ");
    case FieldKind::Text: break;
    }
    // A text value that is no number is compared without regard to case, and its % and _ act as
    // wildcards: ana% gives (UPPER(NAME) like UPPER('ana%')). One that reads as a number, such as
    // 123, gives (NAME = '123').
    const QString upperName = "UPPER(" + name + ')';
    if (expression.kind == Expression::Kind::Value && !formats::parseNumber(field.lStValoCampo))
        return '(' + upperName + " like UPPER(" + expression.sql + "))";
    const bool testsNull = sql::findKeyword(expression.sql, "NULL") >= 0;
    return expression.conditionOn(testsNull ? upperName : name, " = ");
}

}  // namespace

SortEntry SortEntry::parse(const QString& text) {
    const QString field = fieldOf(text);
    // Takes everything after the first separator, so "A - ASC - X" is refused for its direction
    // "ASC - X".
    const QString direction = asciiUpper(text.section(kSortSeparator, 1).trimmed());
    if (!sql::isName(field) || (direction != "ASC" && direction != "DESC"))
        throw Error("El criterio de ordenamiento \"" + text + "\" no es válido.");
    return {field, direction == "DESC"};
}

QString SortEntry::fieldOf(const QString& text) {
    return text.section(kSortSeparator, 0, 0).trimmed();
}

QString SortEntry::text() const {
    return field + kSortSeparator + directionOf(*this);
}

QString qualified(const QString& name, const QString& qualifier) {
    return qualifier.isEmpty() || name.contains('.') ? name : qualifier + '.' + name;
}

QString unqualified(const QString& name) {
    return name.section('.', -1);
}

QString orderOf(const QStringList& sortList, const QString& qualifier) {
    QStringList columns;
    for (const QString& text : sortList) {
        const SortEntry entry = SortEntry::parse(text);
        columns << qualified(entry.field, qualifier) + ' ' + directionOf(entry);
    }
    return columns.join(',');
}

QString AsignarSQL(const std::vector<TArCampos>& fields, const QStringList& sortList,
                   const QString& qualifier, bool clauswhere) {
    QString criteria;
    for (const TArCampos& field : fields) {
        const Expression expression = readExpression(field);
        if (expression.kind == Expression::Kind::Empty)
            continue;
        // Testing the text, not the field's position, lets empty fields come first without using
        // up the " where  ".
        criteria += clauswhere && criteria.isEmpty() ? " where  " : " and ";
        criteria += conditionOn(field, qualified(field.lStNombCampo, qualifier), expression);
    }
    if (!sortList.isEmpty())
        criteria += " order by " + orderOf(sortList, qualifier);
    return criteria;
}

}  // namespace pelvar
