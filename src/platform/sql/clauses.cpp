/*
 * Works on SQL text by position: each function tokenizes its input, decides on the tokens and then
 * cuts or edits the original string, so spacing and literals stay as typed. Token depth separates
 * the outer statement from what stands in parentheses. Select::parse and text take a SELECT apart
 * and rebuild it, tablesOf and aliasOf read its FROM clause, and the qualifier functions rewrite
 * column names. isNumber, isName and isSingleCondition judge typed text and change nothing.
 */
#include "platform/sql/clauses.h"

#include <QRegularExpression>
#include <algorithm>
#include <span>

#include "platform/core/text.h"
#include "platform/sql/tokenizer.h"

namespace pelvar::sql {
namespace {

constexpr QStringView kJoinWords[] = {u"JOIN",  u"LEFT",  u"RIGHT",   u"FULL", u"INNER",
                                      u"OUTER", u"CROSS", u"NATURAL", u"ON",   u"USING"};

// isSingleCondition refuses these at any depth, so a subquery in parentheses is refused too.
// Inside a literal or a double-quoted name they do not count.
constexpr QStringView kStatementWords[] = {
    u"SELECT", u"INSERT", u"DELETE", u"UPDATE",    u"CREATE", u"ALTER",  u"MODIFY",
    u"DROP",   u"ORDER",  u"GRANT",  u"REVOKE",    u"UNION",  u"EXCEPT", u"INTERSECT",
    u"ATTACH", u"PRAGMA", u"COPY",   u"TRUNCATE",  u"TABLE",  u"VALUES", u"WITH",
    u"EXEC",   u"MERGE",  u"INTO",   u"RETURNING", u"GROUP",  u"HAVING", u"LIMIT"};

// Besides the end of a statement, the other quoting styles of the engines: each could hide a
// parenthesis from the tokenizer.
constexpr QStringView kForeignSymbols[] = {u";", u"[", u"]", u"`", u"$", u"{", u"}", u"\\", u"?"};

bool isAnyOf(const Token& token, std::span<const QStringView> words) {
    return std::ranges::any_of(words, [&](QStringView word) { return token.is(word); });
}

// Gives a token index, not a text position. A second word must be the very next token.
qsizetype find(const Tokens& tokens, QStringView first, QStringView second = {}) {
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].depth == 0 && tokens[i].is(first) &&
            (second.isEmpty() || (i + 1 < tokens.size() && tokens[i + 1].is(second))))
            return qsizetype(i);
    return -1;
}

// E'…' reads backslashes as escapes on PostgreSQL, so it may end elsewhere than it seems to.
bool isPrefixedLiteral(const Tokens& tokens, size_t i) {
    // Only an E that touches the quote is a prefix; with a blank between them the two are separate
    // tokens.
    return i > 0 && tokens[i].kind == TokenKind::String && tokens[i - 1].is(u"E") &&
           tokens[i - 1].end() == tokens[i].start;
}

}  // namespace

Select Select::parse(const QString& statement) {
    const Tokens tokens = tokenize(statement);
    qsizetype end = statement.size();
    // Clauses are cut off from the last to the first.
    const auto cut = [&](qsizetype index, int keywordsDropped) {
        // A key word at or beyond the current end belongs to a clause already cut off, so it
        // counts as missing.
        if (index < 0 || tokens[index].start >= end)
            return QString();
        const qsizetype from =
            keywordsDropped ? tokens[index + keywordsDropped - 1].end() : tokens[index].start;
        // The old end bounds this clause and its first key word becomes the new end. In "SELECT a
        // FROM t WHERE b = 1", WHERE takes 21 to 27 and sets the end to 16; FROM then takes 13 to
        // 16, which trims to "t". This works only while the calls below run from the last clause
        // to the first.
        return statement.mid(from, std::exchange(end, tokens[index].start) - from).trimmed();
    };
    Select select;
    select.orderBy = cut(find(tokens, u"ORDER", u"BY"), 2);
    const qsizetype group = find(tokens, u"GROUP", u"BY");
    // Nothing is dropped, because the part may begin with either GROUP BY or HAVING, and text()
    // writes it back as it is.
    select.grouping = cut(group >= 0 ? group : find(tokens, u"HAVING"), 0);
    select.where = cut(find(tokens, u"WHERE"), 1);
    select.from = cut(find(tokens, u"FROM"), 1);
    select.columns = cut(find(tokens, u"SELECT"), 1);
    return select;
}

QString Select::text() const {
    QString statement = "SELECT " + columns + " FROM " + from;
    if (!where.isEmpty())
        statement += " WHERE " + where;
    if (!grouping.isEmpty())
        statement += ' ' + grouping;
    if (!orderBy.isEmpty())
        statement += " ORDER BY " + orderBy;
    return statement;
}

qsizetype findKeyword(const QString& text, const QString& keyword) {
    const Tokens tokens = tokenize(text);
    const qsizetype index = find(tokens, keyword.section(' ', 0, 0), keyword.section(' ', 1));
    return index < 0 ? -1 : tokens[index].start;
}

QStringList splitAt(const QString& text, QStringView separator) {
    QStringList pieces;
    qsizetype start = 0;
    // Set from a BETWEEN to its AND: "a BETWEEN 1 AND 2 AND b = 3" split at AND gives "a BETWEEN 1
    // AND 2" and "b = 3".
    bool inBetween = false;
    for (const Token& token : tokenize(text)) {
        if (token.depth != 0)
            continue;
        if (token.is(u"BETWEEN")) {
            inBetween = true;
        } else if (inBetween && token.is(u"AND")) {
            inBetween = false;
        } else if (token.is(separator)) {
            pieces << text.mid(start, token.start - start).trimmed();
            start = token.end();
        }
    }
    pieces << text.mid(start).trimmed();
    pieces.removeAll(QString());
    return pieces;
}

std::vector<TableReference> tablesOf(const QString& fromClause) {
    // What the next token may be. In "clientes c LEFT JOIN pagos AS p ON c.id = p.id", clientes
    // and c fill the first reference, LEFT ends it, JOIN asks for a name again, and everything
    // from ON is passed over.
    enum { Name, Alias, Rest } expected = Name;
    std::vector<TableReference> tables;
    for (const Token& token : tokenize(fromClause)) {
        if (token.depth != 0 || token.kind == TokenKind::Comment || token.is(u"AS"))
            continue;
        // JOIN is in kJoinWords as well, so it has to be tested before them.
        if (token.is(u",") || token.is(u"JOIN")) {
            expected = Name;
        } else if (isAnyOf(token, kJoinWords)) {
            expected = Rest;
        } else if (expected == Name) {
            // A subquery is listed with an empty name. Its contents are deeper and skipped, and
            // its closing parenthesis is no word, so the alias after it is still found.
            tables.push_back({token.is(u"(") ? QString() : token.text.toString()});
            expected = Alias;
        } else if (expected == Alias && token.kind == TokenKind::Word) {
            tables.back().alias = token.text.toString();
            expected = Rest;
        }
    }
    return tables;
}

QString aliasOf(const QString& statement, const QString& table) {
    for (const TableReference& reference : tablesOf(Select::parse(statement).from))
        if (sameName(reference.name, table.trimmed()))
            return reference.alias;
    return {};
}

QString withoutQualifier(const QString& text, const QString& qualifier) {
    const Tokens tokens = tokenize(text);
    QString result = text;
    // From back to front, so that a removal does not shift the positions of tokens still to be
    // visited.
    for (size_t i = tokens.size(); i-- > 1;)
        if (tokens[i].is(u".") && tokens[i - 1].is(qualifier))
            result.remove(tokens[i - 1].start, tokens[i].end() - tokens[i - 1].start);
    return result;
}

QString withQualifier(const QString& text, const QString& qualifier, const QStringList& columns) {
    const Tokens tokens = tokenize(text);
    // For the first token i - 1 wraps around to the largest size_t, which the bounds test turns
    // into false.
    const auto isPoint = [&](size_t i) { return i < tokens.size() && tokens[i].is(u"."); };
    QString result = text;
    std::optional<int> subqueryDepth;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // From a SELECT on, everything at its depth or deeper is skipped. The closing parenthesis
        // has the depth outside, so it ends the skipping.
        if (subqueryDepth && token.depth >= *subqueryDepth)
            continue;
        subqueryDepth = token.is(u"SELECT") ? std::optional(token.depth) : std::nullopt;
        // A point before the name means that it is qualified already, one after it that it is
        // itself a qualifier. The growth of result so far corrects the position: with qualifier c,
        // "id = 1 AND name = 2" gets its second insertion at 11 + 2.
        if (columns.contains(token.text, Qt::CaseInsensitive) && !isPoint(i - 1) && !isPoint(i + 1))
            result.insert(token.start + result.size() - text.size(), qualifier + '.');
    }
    return result;
}

QString upperCased(const QString& text) {
    QString result = text;
    // Positions come from the original text, so the replacement must keep each token's length.
    // Double-quoted names and comments stay as they are too.
    for (const Token& token : tokenize(text))
        if (token.kind == TokenKind::Word || token.kind == TokenKind::Parameter)
            result.replace(token.start, token.text.size(), asciiUpper(token.text.toString()));
    return result;
}

QStringList parameterNames(const QString& statement) {
    QStringList names;
    for (const Token& token : tokenize(statement))
        if (token.kind == TokenKind::Parameter)
            names << token.text.mid(1).toString();
    return names;
}

bool isNumber(const QString& text) {
    // Takes "5." and ".5", but not "." or an exponent. \z, unlike $, also refuses a trailing line
    // break.
    static const QRegularExpression number(R"(\A[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)\z)");
    return number.match(text).hasMatch();
}

bool isName(const QString& text) {
    // \w covers only ASCII here, so a name with an accented letter is refused, as is one with two
    // points.
    static const QRegularExpression name(R"(\A[A-Za-z_]\w*(\.[A-Za-z_]\w*)?\z)");
    return name.match(text).hasMatch();
}

bool isSingleCondition(const QString& text) {
    const Tokens tokens = tokenize(text);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // A negative depth catches "a) OR (b", whose parentheses balance in number but would close
        // the surrounding pair.
        if (token.depth < 0 || token.kind == TokenKind::Comment ||
            token.kind == TokenKind::Unclosed || token.kind == TokenKind::Parameter ||
            isAnyOf(token, kStatementWords) || isAnyOf(token, kForeignSymbols) ||
            isPrefixedLiteral(tokens, i))
            return false;
    }
    // A last token at depth 0 shows that all parentheses are closed, except when it is an opening
    // one, which does not count itself. Empty text is no condition.
    return !tokens.empty() && tokens.back().depth == 0 && !tokens.back().is(u"(") &&
           !text.contains(QChar(0));
}

}  // namespace pelvar::sql
