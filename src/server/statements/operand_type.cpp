/*
 * Steps from the operand to the operator that governs it, then reads the type of the column or
 * call on that operator's other side. A place in VALUES takes its type from the INSERT's target
 * columns instead, and a pattern not matched here gives no type.
 */
#include "server/statements/operand_type.h"

namespace pelvar::server {
namespace {

bool isComparison(const ClientStatement& statement, int index) {
    return statement.isAny(index, {u"=", u"<", u">", u"<=", u">=", u"<>", u"!="});
}

// Of the column or call that starts there.
std::optional<Type> typeFrom(const ClientStatement& statement, int index) {
    // These calls return the type of their arguments, so the first one decides: MAX(T.COL) ends at
    // COL.
    while (statement.isAny(index, {u"(", u"MIN", u"MAX", u"COALESCE"}))
        ++index;
    if (statement.isAny(index, {u"UPPER", u"LOWER", u"TRIM", u"LTRIM", u"RTRIM", u"SUBSTR"}))
        return Type::Text;
    const ColumnInfo* column = statement.column(statement.is(index + 1, u".") ? index + 2 : index);
    return column ? std::optional(column->type) : std::nullopt;
}

// Of the column or call that ends there.
std::optional<Type> typeUpTo(const ClientStatement& statement, int index) {
    // From a closing parenthesis it goes back to the call's name, as typeFrom() reads only
    // forwards.
    return typeFrom(statement, statement.is(index, u")") ? statement.openingOf(index) - 1 : index);
}

// Of the column that an INSERT fills from this place of its VALUES.
std::optional<Type> insertedType(const ClientStatement& statement, int index) {
    if (statement.change() != UpdateKind::Insert)
        return {};
    const int position = statement.placeInList(index);
    // Names and commas alternate: in (A, B, C), position 2 is C, five tokens after the
    // parenthesis.
    if (const int list = statement.targetIndex() + 1; statement.is(list, u"("))
        return typeFrom(statement, list + 1 + 2 * position);
    const Table::Columns& columns = statement.mainTable()->columns;
    return position < std::ssize(columns) ? std::optional(columns[position].type) : std::nullopt;
}

}  // namespace

std::optional<Type> operandType(const ClientStatement& statement, int index) {
    int before = index - 1;
    if (statement.isAny(before, {u"(", u","}) && statement.isAny(index + 1, {u")", u","})) {
        before = statement.openingOf(index) - 1;
        if (statement.is(before, u"VALUES"))
            return insertedType(statement, index);
    } else if (statement.is(before, u"AND") && statement.is(before - 2, u"BETWEEN")) {
        // For the upper bound, back over AND and a lower bound of one token.
        before -= 2;
    }

    if (statement.is(before, u"LIKE"))
        return Type::Text;
    // In COL NOT IN (1, 2), NOT stands between, so the column is two tokens before IN.
    if (isComparison(statement, before) || statement.isAny(before, {u"IN", u"BETWEEN"}))
        return typeUpTo(statement, before - (statement.is(before - 1, u"NOT") ? 2 : 1));
    if (isComparison(statement, index + 1) || statement.is(index + 1, u"BETWEEN"))
        return typeFrom(statement, index + 2);
    return {};
}

}  // namespace pelvar::server
