// What a user types for one field of a query, read as a value or as one condition. Nothing that
// leaves here can close the parentheses that it is put in.
#pragma once

#include "platform/dataset/field.h"

namespace pelvar {

enum class FieldKind : char { Text = 'S', Date = 'D', Memo = 'M', Number = 'I' };

FieldKind kindOf(Type type);

// One field that the user may query.
struct TArCampos {
    QString lStNombCampo;  // as the statement must write it
    QString lStDescCampo;
    FieldKind lStTipoCampo = FieldKind::Text;
    QString lStValoCampo;  // as typed
};

struct Expression {
    enum class Kind {
        Empty,
        Value,       // `sql` is a literal
        Comparison,  // `sql` follows the field's name: "> 5", "in ('A','B')"
        Condition,   // `sql` stands by itself, between its own parentheses
    };

    Kind kind = Kind::Empty;
    QString sql;

    // The whole condition on that field, in parentheses. `equals` joins the name and a value.
    QString conditionOn(const QString& name, const QString& equals) const;
};

// Dates are read in the application's format. Throws an Error that names the field for what is
// neither a value of its kind nor one condition.
Expression readExpression(const TArCampos& field);

// A date pattern such as "dd/MM/yyyy", untouched or partly typed over.
bool isDatePlaceholder(const QString& text);
bool isEmptyExpression(const TArCampos& field);

// The expression with every date that it holds rewritten from one pattern to the other.
QString withDateFormat(const QString& expression, const QString& from, const QString& to);

}  // namespace pelvar
