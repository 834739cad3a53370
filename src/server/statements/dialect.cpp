#include "server/statements/dialect.h"

#include <QHash>
#include <cmath>
#include <ranges>

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/core/text.h"
#include "server/statements/operand_type.h"
#include "server/statements/reach_views.h"

namespace pelvar::server {
namespace {

using sql::TokenKind;

// Holds the text that each token is written as; every step rewrites some of them.
class Translation {
public:
    Translation(const ClientStatement& statement, const Dialect& dialect, const Reach* reach)
        : source_(statement), tokens_(statement.tokens()), dialect_(dialect), reach_(reach) {
        for (const sql::Token& token : tokens_)
            written_ << token.text.toString();
    }

    TranslatedStatement translated() {
        std::vector<TranslatedStatement::Operand> operands = typeOperands();
        if (source_.change())
            spellOutTarget();
        else
            qualifyOrder();
        matchPatternsAsText();
        if (dialect_.engine == Engine::PostgreSQL) {
            changeCaseOfAnything();
            switchOffPatternEscapes();
        }
        const QString views = reach_ ? confine() : QString();
        return {views + text(), std::move(operands)};
    }

private:
    // A date that comes as text, or a number where a text belongs, takes the column's type.
    std::vector<TranslatedStatement::Operand> typeOperands() {
        std::vector<TranslatedStatement::Operand> operands;
        for (int i = 0; i < source_.size(); ++i) {
            const TokenKind kind = tokens_[i].kind;
            if (kind == TokenKind::Word || kind == TokenKind::Symbol)
                continue;
            const std::optional<Type> type = operandType(source_, i);
            if (kind == TokenKind::Parameter) {
                operands.push_back(
                    {tokens_[i].text.mid(1).toString().toUpper(), type, written_[i]});
                written_[i] = placeholders(1, std::ssize(operands));
            } else if (kind == TokenKind::String && type == Type::DateTime) {
                const Value date = dialect_.fitted(sql::unquote(tokens_[i].text), *type);
                written_[i] = date.isNull() ? "NULL" : sql::quote(date.toDateTime().toIso());
            } else if (kind == TokenKind::Number && type && isText(*type)) {
                written_[i] = sql::quote(written_[i]);
            }
        }
        return operands;
    }

    // DELETE needs its FROM, an alias its AS, and an assigned column no qualifier.
    void spellOutTarget() {
        const int target = source_.targetIndex();
        if (source_.change() == UpdateKind::Insert)
            return;
        if (source_.is(target - 1, u"DELETE"))
            written_[target - 1] += " FROM";
        if (source_.isWord(target + 1) && !source_.isAny(target + 1, {u"AS", u"SET", u"WHERE"}))
            written_[target + 1].prepend("AS ");
        for (int i = target; i < source_.size(); ++i)
            if (tokens_[i].depth == 0 && source_.isAny(i, {u"SET", u","}) &&
                source_.is(i + 2, u".") && source_.is(i + 4, u"="))
                written_[i + 1] = written_[i + 2] = QString();
    }

    // Over a join, a bare name in ORDER BY means the selected column of that name.
    void qualifyOrder() {
        const int from = outermost(u"FROM"), order = outermost(u"ORDER");
        if (outermost(u"UNION") < order)
            return;
        for (int i = order + 2; i < source_.size(); ++i)
            if (source_.isAny(i - 1, {u"BY", u","}) && source_.column(i))
                written_[i].prepend(qualifierOfSelected(tokens_[i].text, from));
    }

    QString qualifierOfSelected(QStringView column, int from) const {
        QString ofAll;
        for (int i = 3; i < from; ++i) {
            if (tokens_[i].depth != 0 || (i + 1 != from && !source_.is(i + 1, u",")))
                continue;
            const QString qualifier = source_.is(i - 1, u".") ? written_[i - 2] + '.' : QString();
            if (source_.is(i, column))
                return qualifier;
            if (source_.is(i, u"*") && source_.isAny(i - 3, {u"SELECT", u"DISTINCT"}))
                ofAll = qualifier;
        }
        const Table* table = source_.mainTable();
        const bool namesFirstTable =
            sameName(ofAll, written_.value(from + 1) + '.') ||
            sameName(ofAll, written_.value(from + (source_.is(from + 2, u"AS") ? 3 : 2)) + '.');
        return table && table->find(column) && namesFirstTable ? ofAll : QString();
    }

    // LIKE on a number reads it as it is written.
    void matchPatternsAsText() {
        for (int i = 2; i < source_.size(); ++i) {
            if (!source_.is(i, u"LIKE"))
                continue;
            const int last = i - (source_.is(i - 1, u"NOT") ? 2 : 1);
            if (const ColumnInfo* column = source_.column(last); column && isNumber(column->type)) {
                const bool sqlite = dialect_.engine == Engine::SQLite;
                written_[source_.is(last - 1, u".") ? last - 2 : last].prepend(sqlite ? "UPPER("
                                                                                      : "CAST(");
                written_[last] += sqlite ? ")" : " AS TEXT)";
            }
        }
    }

    // The letters of Spanish are named because a database's locale need not know them.
    void changeCaseOfAnything() {
        const QString small = "'áéíóúüñ'", capital = small.toUpper();
        for (int i = 0; i < source_.size(); ++i) {
            if (!source_.isAny(i, {u"UPPER", u"LOWER"}) || !source_.is(i + 1, u"("))
                continue;
            const bool upper = source_.is(i, u"UPPER");
            written_[i + 1] += "TRANSLATE(CAST(";
            written_[source_.closingOf(i + 1)].prepend(
                QString(" AS TEXT), %1, %2)")
                    .arg(upper ? small : capital, upper ? capital : small));
        }
    }

    // A backslash in a pattern is a character like any other.
    void switchOffPatternEscapes() {
        for (int i = 0; i + 1 < source_.size(); ++i) {
            if (!source_.is(i, u"LIKE"))
                continue;
            const int last = source_.is(i + 2, u"(") ? source_.closingOf(i + 2) : i + 1;
            if (!source_.is(i + 1, u"(") && !source_.isAny(last + 1, {u"ESCAPE", u"||", u"."}))
                written_[last] += " ESCAPE ''";
        }
    }

    // Each table that the user may not read whole is named for a view of what he may: the name
    // stands for it everywhere in the statement but as the target of a change, whose rows are
    // limited by a condition of their own. The views are never materialised, so each engine plans
    // the statement as if it named the tables.
    QString confine() {
        std::vector<const Table*> named = source_.tables();
        for (const sql::Token& token : tokens_)  // SQLite takes a text for a name
            if (const Table* table =
                    token.kind == TokenKind::String ? findTable(sql::unquote(token.text)) : nullptr;
                table && std::ranges::find(named, table) == named.end())
                named.push_back(table);
        QStringList views;
        for (const Table* table : named)
            if (const QString view = reach_->view(*table, dialect_.engine); !view.isEmpty())
                views << table->name + " AS NOT MATERIALIZED (" + view + ')';
        if (const auto kind = source_.change()) {
            changeThroughView();
            if (kind != UpdateKind::Insert)
                limitTarget();
        }
        return views.isEmpty() ? QString() : "WITH " + views.join(", ") + ' ';
    }

    // Which keeps the client's conditions from being tested on rows out of reach, and refuses a
    // row that the change would put there.
    void changeThroughView() {
        const int target = source_.targetIndex();
        const Table& table = *source_.mainTable();
        if (!confinesRows(table))
            return;
        written_[target] = reachViewOf(table, dialect_.engine);
        if (dialect_.engine != Engine::SQLite || source_.change() == UpdateKind::Insert)
            return;
        // SQLite takes no alias for a view that it changes, so whatever names the target outside
        // a subquery names the view instead.
        const QString name = targetName();
        const QString view = written_[target].section('.', 1);
        if (const int alias = aliasIndex(); alias > 0) {
            written_[alias] = QString();
            if (source_.is(target + 1, u"AS"))
                written_[target + 1] = QString();
        }
        // A subquery that names a table or alias so has its own, which its qualifiers mean.
        const auto isName = [&](int i) {
            return source_.isWord(i) && sameName(tokens_[i].text, name);
        };
        std::vector<bool> namesItsOwn(source_.size(), false);
        std::vector<int> subqueries{-1};  // the innermost at the end; -1 for the top
        for (int i = 0; i < source_.size(); ++i) {
            if (source_.is(i, u"(") && source_.is(i + 1, u"SELECT"))
                subqueries.push_back(i);
            else if (source_.is(i, u")") && subqueries.size() > 1 &&
                     source_.openingOf(i) == subqueries.back())
                subqueries.pop_back();
            else if (isName(i) && !source_.is(i + 1, u".") && subqueries.back() >= 0)
                namesItsOwn[subqueries.back()] = true;
        }
        std::vector<std::pair<int, bool>> shadowed{{-1, false}};  // by the subqueries around
        for (int i = 0; i < source_.size(); ++i) {
            if (source_.is(i, u"(") && source_.is(i + 1, u"SELECT"))
                shadowed.emplace_back(i, shadowed.back().second || namesItsOwn[i]);
            else if (source_.is(i, u")") && shadowed.size() > 1 &&
                     source_.openingOf(i) == shadowed.back().first)
                shadowed.pop_back();
            else if (i > target && !shadowed.back().second && !written_[i].isEmpty() &&
                     source_.is(i + 1, u".") && isName(i))
                written_[i] = view;
        }
        viewName_ = view;
    }

    // Where the change names its target by another name; 0 for none.
    int aliasIndex() const {
        const int target = source_.targetIndex();
        const int alias = source_.is(target + 1, u"AS") ? target + 2 : target + 1;
        return source_.isWord(alias) && !source_.isAny(alias, {u"SET", u"WHERE", u"AS"}) ? alias
                                                                                         : 0;
    }

    QString targetName() const {
        const int alias = aliasIndex();
        return tokens_[alias > 0 ? alias : source_.targetIndex()].text.toString();
    }

    void limitTarget() {
        const QString condition =
            reach_->writable(*source_.mainTable(), viewName_.isEmpty() ? targetName() : viewName_,
                             reach_->notesFor(dialect_.engine));
        if (condition.isEmpty())
            return;
        // Where the engine keeps the order given, the client's own condition is never tested on
        // a row out of reach.
        if (const int where = source_.whereIndex(); where < source_.size()) {
            written_[where] += " (" + condition + ") AND (";
            written_.back() += ')';
        } else {
            written_.back() += " WHERE " + condition;
        }
    }

    // Where the word first stands outside parentheses, or the end.
    int outermost(QStringView word) const {
        int index = 0;
        while (index < source_.size() && !(tokens_[index].depth == 0 && source_.is(index, word)))
            ++index;
        return index;
    }

    // The blanks keep two tokens from becoming a comment or a prefixed literal.
    QString text() const {
        QString text;
        for (int i = 0; i < source_.size(); ++i) {
            if (i > 0 && !source_.isAny(i - 1, {u".", u"("}) &&
                !source_.isAny(i, {u".", u"(", u")", u","}))
                text += ' ';
            text += written_[i];
        }
        return text;
    }

    const ClientStatement& source_;
    const sql::Tokens& tokens_;
    const Dialect& dialect_;
    const Reach* reach_;
    QStringList written_;
    QString viewName_;  // of SQLite's view that the change writes through
};

}  // namespace

Value Dialect::fitted(const Value& value, Type type) const {
    const bool written = value.kind() == Value::Kind::Text && !value.toString().trimmed().isEmpty();
    if (type == Type::DateTime && written) {
        if (const auto date = formats::parseDate(value.toString(), dateFormat))
            return *date;
        throw DatabaseError('\'' + value.toString() + "' no es una fecha válida");
    }
    try {
        // A number that the column cannot hold may still be compared with it. A whole one goes as
        // an integer, which is what the column's index serves.
        const Value converted = value.convertedTo(isInteger(type) ? Type::Float : type);
        const bool whole = isInteger(type) && converted == std::trunc(converted.toDouble());
        return whole ? Value(converted.toInt64()) : converted;
    } catch (const ConversionError& error) {
        throw DatabaseError(error.message());
    }
}

ValueList TranslatedStatement::values(const NamedValues& parameters, const Dialect& dialect) const {
    QHash<QString, const Value*> byName;  // a long list is looked up once per mention
    for (const NamedValue& parameter : std::views::reverse(parameters))
        byName[parameter.name.toUpper()] = &parameter.value;
    ValueList values;
    for (const Operand& operand : operands) {
        const Value* value = byName.value(operand.name);
        if (!value)
            throw DatabaseError("No se ha dado valor al parámetro " + operand.written);
        values.push_back(operand.type ? dialect.fitted(*value, *operand.type) : *value);
    }
    return values;
}

TranslatedStatement translate(const ClientStatement& statement, const Dialect& dialect,
                              const Reach* reach) {
    return Translation(statement, dialect, reach).translated();
}

NativeStatement translate(const ClientStatement& statement, const NamedValues& parameters,
                          const Dialect& dialect, const Reach* reach) {
    const TranslatedStatement translated = translate(statement, dialect, reach);
    return {translated.text, translated.values(parameters, dialect)};
}

}  // namespace pelvar::server
