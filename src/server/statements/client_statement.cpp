/*
 * Turns a client's text into a list of tokens and refuses it with a DatabaseError unless each one
 * is admitted. The constructor does all the work, and the other public methods only read its
 * result. Its order matters: the kind of change must be known before the tokens are tested,
 * because INTO and the target are judged by it, and parentheses are paired only once they are
 * known to balance. A finished object therefore has balanced parentheses and, if it is a change, a
 * known target table.
 */
#include "server/statements/client_statement.h"

#include <QSet>

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace pelvar::server {
namespace {

using sql::TokenKind;
using Words = std::initializer_list<QStringView>;

// The semicolon is absent: the constructor drops one at the end, and any other is refused, and
// with it a second statement.
const Words kSymbols{u"(", u")", u",", u".",  u"*",  u"+",  u"-",  u"/", u"%",
                     u"=", u"<", u">", u"<=", u">=", u"<>", u"!=", u"||"};

// Any other function could read a file, or run a text as a statement.
const Words kFunctions{u"UPPER",  u"LOWER",   u"TRIM",     u"LTRIM",  u"RTRIM", u"LENGTH",
                       u"SUBSTR", u"REPLACE", u"COALESCE", u"NULLIF", u"CAST",  u"ABS",
                       u"ROUND",  u"COUNT",   u"SUM",      u"MIN",    u"MAX",   u"AVG"};

// These may precede a parenthesis without being functions. The last three are types with a size,
// as in CAST(A AS VARCHAR(10)).
const Words kWordsBeforeParenthesis{
    u"SELECT", u"DISTINCT", u"FROM",   u"JOIN",      u"ON",      u"USING",   u"WHERE",
    u"BY",     u"HAVING",   u"UNION",  u"ALL",       u"AND",     u"OR",      u"NOT",
    u"IN",     u"EXISTS",   u"LIKE",   u"BETWEEN",   u"CASE",    u"WHEN",    u"THEN",
    u"ELSE",   u"VALUES",   u"EXCEPT", u"INTERSECT", u"VARCHAR", u"NUMERIC", u"DECIMAL"};

// Each would add a second change to the statement, or hold rows locked for as long as the client
// likes.
const Words kForbiddenWords{u"INSERT", u"UPDATE", u"DELETE",    u"INTO", u"CONFLICT", u"FOR",
                            u"LOCK",   u"NOWAIT", u"RETURNING", u"WITH", u"SKIP",     u"LOCKED"};

// SQLite takes even a quoted text as the name of a table. The engines' catalogues and statistics
// tell what is stored beyond the user's reach.
bool isOutOfReach(QStringView name) {
    const Table* table = findTable(name);
    return (table && table->options.access == Access::Private) ||
           name.startsWith(u"sqlite_", Qt::CaseInsensitive) ||
           name.startsWith(u"pragma_", Qt::CaseInsensitive) ||
           name.startsWith(u"pg_", Qt::CaseInsensitive) ||
           name.compare(u"dbstat", Qt::CaseInsensitive) == 0 ||
           name.compare(u"information_schema", Qt::CaseInsensitive) == 0;
}

[[noreturn]] void refuse(const QString& reason) {
    throw DatabaseError("Instrucción SQL no permitida: " + reason + '.');
}

}  // namespace

ClientStatement::ClientStatement(QString text) : text_(std::move(text)) {
    // Tested before tokenizing, so that an overlong text costs no further work.
    if (text_.size() > kLongest)
        refuse(QString("tiene más de %1 caracteres").arg(kLongest));
    keepOwnTokens(sql::tokenize(text_));
    // With no tokens left this asks about place -1, which is() answers with false; the empty
    // statement is then refused for its first word.
    if (is(size() - 1, u";"))
        tokens_.pop_back();

    if (is(0, u"INSERT"))
        change_ = UpdateKind::Insert;
    else if (is(0, u"UPDATE"))
        change_ = UpdateKind::Modify;
    else if (is(0, u"DELETE"))
        change_ = UpdateKind::Delete;
    else if (!is(0, u"SELECT"))
        refuse("debe comenzar por SELECT, INSERT, UPDATE o DELETE");

    int depth = 0;
    // Starts after the first word, since kForbiddenWords would refuse INSERT, UPDATE and DELETE
    // there.
    for (int i = 1; i < size(); ++i) {
        if (!isAllowed(i))
            refuse("no se admite " + tokens_[i].text.left(40).toString());
        if (const Table* table = isWord(i) ? findTable(tokens_[i].text) : nullptr;
            table && std::ranges::find(tables_, table) == tables_.end())
            tables_.push_back(table);
        // A closing parenthesis is counted before its depth is stored and an opening one after, so
        // both carry the depth outside them: the tokens of "IN (1)" get 0, 0, 1, 0. One closed too
        // many leaves -1, which is refused after the loop like one left open.
        depth -= is(i, u")");
        if (depth < 0)
            break;
        tokens_[i].depth = depth;  // the blocks that were dropped may have counted too
        depth += is(i, u"(");
    }
    if (depth != 0)
        refuse("los paréntesis no están completos");
    // Lets later code dereference mainTable() for a change; for a query it may be null.
    if (change_ && !mainTable())
        refuse("no nombra una tabla conocida");
    pairParentheses();
}

// Once for all, so that finding them costs nothing however long the statement is.
void ClientStatement::pairParentheses() {
    opening_.assign(size(), -1);
    closing_.assign(size(), size());
    place_.assign(size(), 0);
    // The first entries stand for the top level and are never popped, so back() always has a
    // value. In "F(A, B)" the places are 0, 0, 0, 0, 1, 0: a parenthesis counts in the list
    // outside it, and a comma before itself.
    std::vector<int> open{-1}, commas{0};
    for (int i = 0; i < size(); ++i) {
        const bool closes = is(i, u")") && open.size() > 1;
        if (closes) {
            opening_[i] = open.back();
            closing_[i] = closing_[open.back()] = i;
            open.pop_back();
            commas.pop_back();
        } else {
            opening_[i] = is(i, u"(") ? i : open.back();
        }
        place_[i] = commas.back();
        if (is(i, u","))
            ++commas.back();
        else if (is(i, u"(")) {
            open.push_back(i);
            commas.push_back(0);
        }
    }
    // A second pass, because the closing place is unknown while the tokens inside are being read.
    for (int i = 0; i < size(); ++i)
        if (!isAny(i, {u"(", u")"}) && opening_[i] >= 0)
            closing_[i] = closing_[opening_[i]];
}

void ClientStatement::keepOwnTokens(const sql::Tokens& all) {
    tokens_.reserve(all.size());
    bool keeping = true;
    for (size_t i = 0; i < all.size(); ++i) {
        // The markers are looked for even while tokens are being dropped, or a block would never
        // end. Blocks do not nest: any {FI} resumes keeping.
        const size_t left = all.size() - i;
        if (left > 3 && all[i].is(u"{") && all[i + 1].is(u"IF") && all[i + 3].is(u"}")) {
            keeping = all[i + 2].is(u"ORA");  // both engines join texts as that one does
            i += 3;
        } else if (left > 2 && all[i].is(u"{") && all[i + 1].is(u"FI") && all[i + 2].is(u"}")) {
            keeping = true;
            i += 2;
        } else if (keeping && all[i].kind != TokenKind::Comment) {
            tokens_.push_back(all[i]);
        }
    }
}

bool ClientStatement::isAllowed(int index) const {
    const sql::Token& token = tokens_[index];
    switch (token.kind) {
    case TokenKind::Number:
    case TokenKind::Parameter: return true;
    case TokenKind::String:
        // QChar() is the null character, at which an engine reading a C string would stop.
        return !isOutOfReach(sql::unquote(token.text)) && !token.text.contains(QChar());
    // Admitted only as an alias, since a quoted name does not go through the tests of
    // isAllowedWord().
    case TokenKind::QuotedName: return is(index - 1, u"AS") && !is(index + 1, u"(");
    case TokenKind::Symbol: return isAny(index, kSymbols);
    case TokenKind::Word: return isAllowedWord(index);
    default: return false;
    }
}

bool ClientStatement::isAllowedWord(int index) const {
    const QStringView word = tokens_[index].text;
    if (isOutOfReach(word) || word.startsWith(u"pg_", Qt::CaseInsensitive))
        return false;
    // Only the INTO right after INSERT passes; "SELECT A INTO B" is refused.
    if (isAny(index, kForbiddenWords))
        return index == 1 && change_ == UpdateKind::Insert && is(index, u"INTO");
    // PostgreSQL reads "value.name" as a call of the function of that name.
    if (is(index - 1, u"."))
        return findColumn(word) && !is(index + 1, u"(");
    // A word without a parenthesis after it needs no list, so an unknown name is left to the
    // engine. In "INSERT INTO T (A)" the target may have one, for its columns.
    return !is(index + 1, u"(") || isAny(index, kFunctions) ||
           isAny(index, kWordsBeforeParenthesis) || (change_ && index == targetIndex());
}

// False outside the statement, so callers can ask about neighbours on either side without testing
// the range.
bool ClientStatement::is(int index, QStringView word) const {
    return index >= 0 && index < size() && tokens_[index].is(word);
}

bool ClientStatement::isAny(int index, Words words) const {
    return std::ranges::any_of(words, [&](QStringView word) { return is(index, word); });
}

bool ClientStatement::isWord(int index) const {
    return index >= 0 && index < size() && tokens_[index].kind == TokenKind::Word;
}

// Unlike is(), this and closingOf() need an index within the statement.
int ClientStatement::openingOf(int index) const {
    return opening_[index];
}

int ClientStatement::closingOf(int index) const {
    return closing_[index];
}

int ClientStatement::whereIndex() const {
    int index = targetIndex();
    // The depth passes over subqueries: "UPDATE T SET A = (SELECT B FROM C WHERE D = 1) WHERE E =
    // 2" gives 15, not 10.
    while (index < size() && !(tokens_[index].depth == 0 && is(index, u"WHERE")))
        ++index;
    return index;
}

const Table* ClientStatement::mainTable() const {
    int index = targetIndex();
    // For a query, stops at the token after the first FROM outside parentheses. If that is a
    // subquery, or there is no FROM, the result is null.
    if (!change_)
        for (index = 1; index < size(); ++index)
            if (tokens_[index].depth == 0 && is(index - 1, u"FROM"))
                break;
    return isWord(index) ? findTable(tokens_[index].text) : nullptr;
}

// A qualifier before the name is not consulted: the first table mentioned that has such a column
// decides.
const ColumnInfo* ClientStatement::column(int index) const {
    if (isWord(index))
        for (const Table* table : tables_)
            if (const ColumnInfo* found = table->find(tokens_[index].text))
                return found;
    return nullptr;
}

NamedValues ClientStatement::named(const ValueList& values) const {
    NamedValues parameters;
    QSet<QString> seen;
    for (const sql::Token& token : tokens_) {
        // Once the values run out, further parameters are left unnamed, and
        // TranslatedStatement::values() throws for them. Surplus values are ignored.
        if (token.kind != TokenKind::Parameter || parameters.size() >= values.size())
            continue;
        const QString name = token.text.mid(1).toString();
        if (const QString folded = name.toUpper(); !seen.contains(folded)) {
            seen.insert(folded);
            // The size before the push is the place of the next value, so a repeated name uses up
            // none: :a, :B, :A with the values 1 and 2 gives a = 1 and B = 2.
            parameters.push_back({name, values[parameters.size()]});
        }
    }
    return parameters;
}

}  // namespace pelvar::server
