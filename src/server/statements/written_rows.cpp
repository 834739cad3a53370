/*
 * Cuts a client's INSERT, UPDATE or DELETE into spans of token indexes and reads the columns and
 * values in them, without asking the engine. Two entries share these helpers: pinsOneRow answers
 * from the WHERE alone, while requireWithinReach looks first for secret reads, then at the
 * inserted rows, or else at the companies in the WHERE and the assignments of SET. Both need a
 * statement with a main table, which they dereference. Nothing is kept between calls, and a
 * refusal is a thrown DatabaseError.
 */
#include "server/statements/written_rows.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace pelvar::server {
namespace {

using sql::TokenKind;

// A half-open range of token indexes: {3, 6} holds tokens 3, 4 and 5.
struct Span {
    int first;
    int end;  // one past the last
    int size() const { return end - first; }
};

// Only a single literal or parameter counts, as its content is known before the engine runs; a
// call, a column or an expression does not.
bool isValue(const ClientStatement& statement, int index) {
    const TokenKind kind = statement.tokens()[index].kind;
    return kind == TokenKind::Number || kind == TokenKind::String || kind == TokenKind::Parameter;
}

// Call it only where isValue holds: a token of another kind would be unquoted as if it were a
// text.
Value valueOf(const ClientStatement& statement, int index, const NamedValues& parameters) {
    const sql::Token& token = statement.tokens()[index];
    if (token.kind == TokenKind::Parameter) {
        // The token keeps its one-character parameter mark, which the name drops. A parameter that
        // was not given reads as null.
        const Value* value = findValue(parameters, token.text.mid(1));
        return value ? *value : Value();
    }
    if (token.kind == TokenKind::Number)
        return token.text.toDouble();
    return sql::unquote(token.text);
}

// The pieces of the span that the word or symbol separates at its own depth.
std::vector<Span> split(const ClientStatement& statement, Span span, QStringView separator) {
    // "COD_EMPR = 3 AND (A = 1 OR B = 2)" split by OR stays one piece, since that OR lies deeper
    // than the first token. An empty span gives one empty piece, and a span that begins past its
    // end gives none.
    std::vector<Span> pieces;
    const int depth = span.first < statement.size() ? statement.tokens()[span.first].depth : 0;
    // The loop takes one step beyond the last token, so that the last piece is closed too.
    for (int i = span.first, start = span.first; i <= span.end; ++i)
        if (i == span.end || (statement.tokens()[i].depth == depth && statement.is(i, separator))) {
            pieces.push_back({start, i});
            start = i + 1;
        }
    return pieces;
}

// The column of "COLUMN = value", "value = COLUMN" or either with a qualified column.
const ColumnInfo* comparedColumn(const ClientStatement& statement, Span term, const Table& table,
                                 int* value = nullptr) {
    const int size = term.size();
    if (size != 3 && size != 5)
        return nullptr;
    const int equals = statement.is(term.first + 1, u"=") ? term.first + 1 : term.end - 2;
    if (!statement.is(equals, u"="))
        return nullptr;
    const bool columnFirst = equals == term.end - 2;
    const int operand = columnFirst ? term.end - 1 : term.first;
    const int column = columnFirst ? equals - 1 : term.end - 1;
    if (!isValue(statement, operand) || (size == 5 && !statement.is(column - 1, u".")))
        return nullptr;
    // Set even if the column then proves not to be one of the table's, so a caller reads it only
    // beside a column that is not null.
    if (value)
        *value = operand;
    return statement.isWord(column) ? table.find(statement.tokens()[column].text) : nullptr;
}

// Without a WHERE, whereIndex() is the statement's size, so this span begins one past its own end;
// pinsOneRow tells the missing WHERE by that.
Span whereOf(const ClientStatement& statement) {
    return {statement.whereIndex() + 1, statement.size()};
}

// A company given as "2 + 1" or by a subquery is refused, whatever it would yield, because it
// cannot be judged here.
void requireCompanyValue(const ClientStatement& statement, Span value, const NamedValues& given,
                         const Reach& reach) {
    if (value.size() != 1 || !isValue(statement, value.first))
        throw DatabaseError("La empresa de un registro debe darse como un valor.");
    reach.requireCompany(valueOf(statement, value.first, given));
}

bool isNoteTable(const Table& table) {
    return table.name == "GN_NOTAS" || table.name == "GN_NFILE" || table.name == "GN_CONOT";
}

// False for a user of every company and for a table without COD_EMPR; the company checks are then
// skipped.
bool confinesCompanies(const Reach& reach, const Table& table) {
    return !reach.everyCompany && table.find(u"COD_EMPR");
}

// Finds the place that COD_EMPR takes among the values and tests that cell of each row: "(A,
// COD_EMPR) VALUES (1, 3), (2, 4)" gives place 1, and companies 3 and 4 are tested.
void requireInserted(const ClientStatement& statement, const NamedValues& given, const Reach& reach,
                     const Table& table) {
    // Stands before the company test, so that it binds a user of every company too.
    if (isNoteTable(table))
        throw DatabaseError("Las notas, sus archivos y sus empleados se guardan como registros.");
    if (!confinesCompanies(reach, table))
        return;
    int values = statement.targetIndex() + 1;
    int place = -1;
    if (statement.is(values, u"(")) {
        const std::vector<Span> names =
            split(statement, {values + 1, statement.closingOf(values)}, u",");
        for (int i = 0; i < std::ssize(names); ++i)
            if (names[i].size() == 1 && statement.is(names[i].first, u"COD_EMPR"))
                place = i;
        values = statement.closingOf(values) + 1;
    } else {
        // Without a list of columns the values follow the table's order. The column exists, as
        // confinesCompanies has just found it.
        place = int(table.find(u"COD_EMPR") - table.columns.data());
    }
    // An INSERT from a SELECT shows no values to test, and a list that leaves out COD_EMPR gives
    // no company.
    if (!statement.is(values, u"VALUES") || place < 0)
        throw DatabaseError(
            "Los registros de una empresa se insertan con VALUES y con su empresa.");
    for (const Span row : split(statement, {values + 1, statement.size()}, u",")) {
        // Each row must end at its own closing bracket, so a clause after the last row, such as
        // RETURNING, is refused as well.
        if (row.size() < 2 || !statement.is(row.first, u"(") ||
            statement.closingOf(row.first) != row.end - 1)
            throw DatabaseError("Los registros de una empresa se insertan con VALUES.");
        const std::vector<Span> cells = split(statement, {row.first + 1, row.end - 1}, u",");
        // A row too short to reach the place gets an empty span, which requireCompanyValue
        // refuses.
        requireCompanyValue(statement, place < std::ssize(cells) ? cells[place] : Span{0, 0}, given,
                            reach);
    }
}

void requireAssigned(const ClientStatement& statement, const NamedValues& given, const Reach& reach,
                     const Table& table) {
    // SET is searched for, since an alias may stand between the table's name and it.
    int set = statement.targetIndex();
    while (set < statement.size() && !statement.is(set, u"SET"))
        ++set;
    for (const Span assignment : split(statement, {set + 1, statement.whereIndex()}, u",")) {
        int equals = assignment.first;
        while (equals < assignment.end && !statement.is(equals, u"="))
            ++equals;
        // One token before the sign is a bare column and three are a qualified one. "(A, B) = (1,
        // 2)" has five and is refused, as a column in such a list would escape the tests below.
        const int size = equals - assignment.first;
        if ((size != 1 && size != 3) || (size == 3 && !statement.is(equals - 2, u".")))
            throw DatabaseError("Cada asignación de un UPDATE es de una sola columna.");
        // SQLite takes a text for the name of a column too.
        const sql::Token& name = statement.tokens()[equals - 1];
        const ColumnInfo* column = statement.isWord(equals - 1) ? table.find(name.text)
                                   : name.kind == TokenKind::String
                                       ? table.find(sql::unquote(name.text))
                                       : nullptr;
        if (!column)
            continue;
        const Span value{equals + 1, assignment.end};
        // Spaces around the name do not count, but an expression is refused even if it would yield
        // the user.
        if (column->name == "ACT_USUA" &&
            (value.size() != 1 || !isValue(statement, value.first) ||
             !sameName(valueOf(statement, value.first, given).toString().trimmed(), reach.user)))
            throw DatabaseError("El usuario que cambia un registro es el de la sesión.");
        if (column->name == "COD_EMPR" && confinesCompanies(reach, table))
            requireCompanyValue(statement, value, given, reach);
        // On notes, TIP_ALER may be set only to a literal or parameter G, in either case; the
        // other three columns to nothing at all.
        const bool generic = column->name == "TIP_ALER" && value.size() == 1 &&
                             isValue(statement, value.first) &&
                             valueOf(statement, value.first, given).toString().toUpper() == "G";
        if (isNoteTable(table) &&
            (column->name == "USU_NOTA" || column->name == "FOR_NOTA" ||
             column->name == "RMT_NOTA" || (column->name == "TIP_ALER" && !generic)))
            throw DatabaseError(
                "El autor, el número y la privacidad de una nota no se cambian"
                " con una instrucción.");
    }
}

}  // namespace

bool pinsOneRow(const ClientStatement& statement) {
    const Table& table = *statement.mainTable();
    const Span where = whereOf(statement);
    // An OR at the top level could match a second row. One inside brackets is joined by AND to the
    // rest, so it can only narrow the match.
    if (where.first > statement.size() || split(statement, where, u"OR").size() > 1)
        return false;
    QStringList pinned;
    for (const Span term : split(statement, where, u"AND"))
        if (const ColumnInfo* column = comparedColumn(statement, term, table))
            pinned << column->name;
    const auto covers = [&](const QStringList& columns) {
        // all_of holds for an empty list, so without the first test a table with no key would
        // count as pinned.
        return !columns.isEmpty() && std::ranges::all_of(columns, [&](const QString& name) {
            return pinned.contains(name);
        });
    };
    if (covers(table.key))
        return true;
    // An index is written as its columns parted by spaces: "A B" needs both A and B. Rows with
    // nulls may repeat in a unique index, but a comparison by equality matches none of them.
    return std::ranges::any_of(table.options.uniqueIndexes,
                               [&](const QString& index) { return covers(index.split(' ')); });
}

// The stored rows of the target are the statement's own to read, and a user's mailbox password
// is another's secret.
void requireNoSecretRead(const ClientStatement& statement, const Table& table) {
    if (table.name != "GN_USUAR" || statement.change() == UpdateKind::Insert)
        return;
    const int where = statement.whereIndex();
    // Every token is looked at, those of subqueries and of the WHERE too: a condition on the
    // password would tell of it by the number of rows changed.
    for (int i = 0; i < statement.size(); ++i) {
        if (!statement.is(i, u"PAS_MBOX"))
            continue;
        // Steps over a qualifier and its dot to the token that must open the assignment. "SET
        // PAS_MBOX = 'x'" passes; "SET A = PAS_MBOX" does not.
        const int before = statement.is(i - 1, u".") ? i - 3 : i - 1;
        const bool assigned = statement.change() == UpdateKind::Modify && i < where &&
                              statement.tokens()[i].depth == 0 && statement.is(i + 1, u"=") &&
                              statement.isAny(before, {u"SET", u","});
        if (!assigned)
            throw DatabaseError("La clave del correo de un usuario no se lee en una instrucción.");
    }
}

void requireWithinReach(const ClientStatement& statement, const NamedValues& parameters,
                        const Reach& reach) {
    const Table& table = *statement.mainTable();
    requireNoSecretRead(statement, table);
    if (statement.change() == UpdateKind::Insert)
        return requireInserted(statement, parameters, reach, table);
    // The engine itself confines the rows that the statement reaches; this refuses a company named
    // outright, where the change would otherwise just find no row.
    if (confinesCompanies(reach, table) && statement.whereIndex() < statement.size())
        for (const Span term : split(statement, whereOf(statement), u"AND")) {
            int value = -1;
            const ColumnInfo* column = comparedColumn(statement, term, table, &value);
            if (column && column->name == "COD_EMPR") {
                // Equality with null matches no row, so there is no company to refuse.
                if (const Value company = valueOf(statement, value, parameters); !company.isNull())
                    reach.requireCompany(company);
            }
        }
    if (statement.change() == UpdateKind::Modify)
        requireAssigned(statement, parameters, reach, table);
}

}  // namespace pelvar::server
