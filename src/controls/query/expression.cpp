/*
 * Reads what a user typed for one field and turns it into SQL for a larger WHERE. readExpression
 * sorts the input: EXPR( ) holds a condition of its own, and the rest goes by the field's kind, to
 * be read as a value or as a comparison that follows the field's name. Numbers and dates are first
 * rewritten from the application's format to the database's, through the literals that literalsIn
 * finds. What is not a plain value goes through checked, which throws unless the text is one
 * finished condition. withDateFormat uses the same literals to change how dates are written.
 */
#include "controls/query/expression.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/sql/clauses.h"
#include "platform/sql/tokenizer.h"

namespace pelvar {
namespace {

using sql::Token;
using sql::TokenKind;
using sql::Tokens;
using Kind = Expression::Kind;
using Words = std::initializer_list<QStringView>;

constexpr char kNotOneCondition[] =
    "debe ser un valor o una sola condición completa, con sus paréntesis y comillas cerrados y sin "
    "punto y coma, comentarios ni sentencias";
constexpr char kBareValue[] =
    "cada condición unida con \"or\" o \"and\" necesita su campo y su comparación; para varios "
    "valores utilice IN (a, b)";

[[noreturn]] void refuse(const TArCampos& field, const QString& reason) {
    throw Error(
        QString("La expresión del campo \"%1\" no es válida: %2.").arg(field.lStDescCampo, reason));
}

[[noreturn]] void refuseDate(const TArCampos& field) {
    refuse(field, "se esperaba una fecha con el formato " + formats::shortDate());
}

// A position past the end is simply no match, so callers look ahead without testing the size.
bool isAt(const Tokens& tokens, size_t i, Words words) {
    return i < tokens.size() &&
           std::ranges::any_of(words, [&](QStringView word) { return tokens[i].is(word); });
}

bool isLiteralAt(const Tokens& tokens, size_t i) {
    return i < tokens.size() &&
           (tokens[i].kind == TokenKind::String || tokens[i].kind == TokenKind::Number);
}

size_t afterNot(const Tokens& tokens, size_t i) {
    return isAt(tokens, i, {u"NOT"}) ? i + 1 : i;
}

bool isCallAt(const Tokens& tokens, size_t i, QStringView word) {
    return isAt(tokens, i, {word}) && isAt(tokens, i + 1, {u"("});
}

// Any text may be a value, so an operator counts only where it can be nothing else.
bool startsTextComparison(const Tokens& tokens) {
    // "like 'A%'" is a comparison, but "like a dream" is not, since no literal follows the
    // operator, and it stays a text to search for.
    const size_t word = afterNot(tokens, 0);
    return isAt(tokens, 0, {u"=", u"<>"}) || isCallAt(tokens, word, u"IN") ||
           (isAt(tokens, 0, {u"IS"}) && isAt(tokens, afterNot(tokens, 1), {u"NULL"})) ||
           (isAt(tokens, word, {u"<", u">", u"<=", u">=", u"!=", u"BETWEEN", u"LIKE"}) &&
            isLiteralAt(tokens, word + 1));
}

// A number or a date does not begin with one of these operators, so here they count whatever
// follows.
bool startsComparison(const Tokens& tokens) {
    return startsTextComparison(tokens) ||
           isAt(tokens, afterNot(tokens, 0), {u"<", u">", u"<=", u">=", u"!=", u"BETWEEN"});
}

// The operator list writes skeletons, such as "IN ( )", that the user has yet to fill in.
bool isUnfinished(const Tokens& tokens) {
    // Needs at least one token, as it looks at the last. An empty pair of parentheses, a comma
    // outside parentheses, a final AND or OR, and a final symbol other than ")" count as
    // unfinished.
    for (size_t i = 0; i < tokens.size(); ++i)
        if ((tokens[i].is(u"(") && isAt(tokens, i + 1, {u")"})) ||
            (tokens[i].is(u",") && tokens[i].depth == 0))
            return true;
    return isAt(tokens, tokens.size() - 1, {u"AND", u"OR"}) ||
           (tokens.back().kind == TokenKind::Symbol && !tokens.back().is(u")"));
}

// SQLite takes a bare value for true, so that "5 or 7" would select every row.
bool everyTermCompares(const Tokens& tokens) {
    bool compares = false, inRange = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        // The AND of a BETWEEN belongs to its range and does not end a term. In "between 1 and 5
        // or 7" the OR ends the first term, which compares, and the last term, 7, makes the result
        // false.
        const bool endsTerm =
            tokens[i].is(u"OR") || (tokens[i].is(u"AND") && !std::exchange(inRange, false));
        if (endsTerm && !std::exchange(compares, false))
            return false;
        inRange |= tokens[i].is(u"BETWEEN");
        compares |=
            isAt(tokens, i,
                 {u"=", u"<>", u"!=", u"<", u">", u"<=", u">=", u"IS", u"IN", u"LIKE", u"BETWEEN"});
    }
    return compares;
}

Expression checked(const TArCampos& field, Kind kind, const QString& text) {
    const Tokens tokens = sql::tokenize(text);
    if (!sql::isSingleCondition(text) || isUnfinished(tokens))
        refuse(field, kNotOneCondition);
    if (!everyTermCompares(tokens))
        refuse(field, kBareValue);
    return {kind, text};
}

Expression readCondition(const TArCampos& field, const QString& typed, const Tokens& tokens) {
    QString text = typed;
    // Goes from the last token to the first, so that a removal leaves the earlier offsets valid.
    // The parentheses stay: "EXPR (A = 1)" becomes "(A = 1)".
    for (size_t i = tokens.size(); i-- > 0;)
        if (isCallAt(tokens, i, u"EXPR"))
            text.remove(tokens[i].start, tokens[i + 1].start - tokens[i].start);
    Expression condition = checked(field, Kind::Condition, text);
    // Of "(a) or (b)", the second half would escape the conditions that it is added to.
    if (std::ranges::count(sql::tokenize(text), 0, &Token::depth) > 2)
        condition.sql = '(' + text + ')';
    return condition;
}

// What may be a date or a number: a quoted text, or figures and what is joined to them.
struct Literal {
    // Offsets into the expression, `end` exclusive. They take in the quotes, which `text` leaves
    // out.
    qsizetype start;
    qsizetype end;
    QString text;
    bool quoted;
    bool afterName;  // so that it may belong to a condition on another field
};

std::vector<Literal> literalsIn(const QString& expression) {
    const Tokens tokens = sql::tokenize(expression);
    // Figures are joined only while nothing separates them: "12/05/2024" is one literal, "12 / 05"
    // is two.
    const auto continuesLiteral = [&](size_t i) {
        return i < tokens.size() && tokens[i].start == tokens[i - 1].end() &&
               (tokens[i].kind == TokenKind::Number || tokens[i].kind == TokenKind::Word ||
                isAt(tokens, i, {u"/", u"-", u"."}));
    };
    std::vector<Literal> found;
    bool afterName = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& first = tokens[i];
        if (first.kind == TokenKind::String) {
            found.push_back({first.start, first.end(), sql::unquote(first.text), true, afterName});
        } else if (first.kind == TokenKind::Number) {
            while (continuesLiteral(i + 1))
                ++i;
            const qsizetype end = tokens[i].end();
            found.push_back({first.start, end, expression.mid(first.start, end - first.start),
                             false, afterName});
        } else if (first.kind == TokenKind::Word) {
            // A word outside this list marks every later literal, to the end of the expression.
            afterName |= !isAt(tokens, i, {u"AND", u"OR", u"NOT", u"BETWEEN", u"IN"});
        }
    }
    std::ranges::reverse(found);  // so that replacing one does not move the next
    return found;
}

Expression readNumber(const TArCampos& field, const QString& typed, const Tokens& tokens) {
    // "900.000" is nine hundred thousand, as in any edit; the database would read nine hundred.
    QString text = typed;
    for (const Literal& literal : literalsIn(typed))
        if (const auto number = formats::parseNumber(literal.text);
            number && !literal.quoted && literal.text.contains('.'))
            text.replace(literal.start, literal.end - literal.start, formats::plainNumber(*number));

    // The text may already be a number to the database; failing that, the next test reads it in
    // the application's format.
    if (sql::isNumber(text))
        return {Kind::Value, text};
    if (const auto number = formats::parseNumber(typed))
        return {Kind::Value, formats::plainNumber(*number)};
    if (startsComparison(tokens))
        return checked(field, Kind::Comparison, text);
    // "5 or COD = 7" becomes "=5 or COD = 7", to follow the field's name. "5 or 7" becomes "=5 or
    // 7", which everyTermCompares rejects because 7 is compared with nothing.
    if (tokens[0].kind == TokenKind::Number && isAt(sql::tokenize(text), 1, {u"OR", u"AND"}))
        return checked(field, Kind::Comparison, '=' + text);
    refuse(field, "se esperaba un número o una sola condición");
}

Expression readDate(const TArCampos& field, const QString& typed, const Tokens& tokens) {
    const QString value =
        tokens.size() == 1 && tokens[0].kind == TokenKind::String ? sql::unquote(typed) : typed;
    if (const auto date = formats::parseDate(value))
        return {Kind::Value, sql::quote(formats::dateTime(*date))};

    // Without its quotes the database would read a date as a division.
    QString text = typed;
    for (const Literal& literal : literalsIn(typed)) {
        // A literal that does not read as a date is refused, as in "> 'abc'", unless a name came
        // before it: the one in "= 12/05/2024 or NOMBRE = 'abc'" is left as typed.
        if (const auto date = formats::parseDate(literal.text))
            text.replace(literal.start, literal.end - literal.start,
                         sql::quote(formats::dateTime(*date)));
        else if (!literal.afterName)
            refuseDate(field);
    }
    if (startsComparison(tokens))
        return checked(field, Kind::Comparison, text);
    // Looks for the OR in the rewritten text, where a date is a single quoted token; in `tokens`,
    // 12/05/2024 without quotes takes up several.
    if (isLiteralAt(tokens, 0) && isAt(sql::tokenize(text), 1, {u"OR", u"AND"}))
        return checked(field, Kind::Comparison, "= " + text);
    refuseDate(field);
}

}  // namespace

FieldKind kindOf(Type type) {
    switch (type) {
    case Type::Text: return FieldKind::Text;
    case Type::Memo: return FieldKind::Memo;
    case Type::DateTime: return FieldKind::Date;
    default: return FieldKind::Number;
    }
}

// A value 5 with "=" gives (COD=5) and a comparison "> 5" gives (COD > 5); a condition ignores
// both arguments.
QString Expression::conditionOn(const QString& name, const QString& equals) const {
    if (kind == Kind::Condition)
        return sql;
    return '(' + name + (kind == Kind::Value ? equals : " ") + sql + ')';
}

Expression readExpression(const TArCampos& field) {
    if (isEmptyExpression(field))
        return {};
    const QString typed = field.lStValoCampo.trimmed();
    const Tokens tokens = sql::tokenize(typed);
    // Comes before the choice by kind, since such a condition names its own columns, whatever the
    // field holds.
    if (isCallAt(tokens, afterNot(tokens, 0), u"EXPR"))
        return readCondition(field, typed, tokens);
    if (field.lStTipoCampo == FieldKind::Number)
        return readNumber(field, typed, tokens);
    if (field.lStTipoCampo == FieldKind::Date)
        return readDate(field, typed, tokens);
    if (startsTextComparison(tokens))
        return checked(field, Kind::Comparison, typed);
    // Quotes the text untrimmed, so blanks typed at either end are part of the value.
    return {Kind::Value, sql::quote(field.lStValoCampo)};
}

bool isDatePlaceholder(const QString& text) {
    // The lookahead asks for a d, m or y somewhere: "12/MM/yyyy" still counts as a pattern, while
    // "12/05/2024" does not.
    static const QRegularExpression placeholder(R"(\A(?=.*[dmy])[\ddmy]+([-/.][\ddmy]+){0,2}\z)",
                                                QRegularExpression::CaseInsensitiveOption);
    return placeholder.match(text.trimmed()).hasMatch();
}

bool isEmptyExpression(const TArCampos& field) {
    return field.lStValoCampo.trimmed().isEmpty() ||
           (field.lStTipoCampo == FieldKind::Date && isDatePlaceholder(field.lStValoCampo));
}

QString withDateFormat(const QString& expression, const QString& from, const QString& to) {
    QString text = expression;
    for (const Literal& literal : literalsIn(expression)) {
        const auto date = formats::parseDate(literal.text, from);
        if (!date || from == to)
            continue;
        // The part up to the first blank is the date; what follows, such as a time, is kept as
        // typed. From dd/MM/yyyy to yyyy-MM-dd, '12/05/2024 10:30' becomes '2024-05-12 10:30'.
        const qsizetype day = literal.text.trimmed().section(' ', 0, 0).size();
        const QString written = formats::date(*date, to) + literal.text.trimmed().mid(day);
        text.replace(literal.start, literal.end - literal.start,
                     literal.quoted ? sql::quote(written) : written);
    }
    return text;
}

}  // namespace pelvar
