/*
 * Stores a client's list of changes in one transaction, all or none, and keeps the answer under
 * the list's identity, so that a repeat is not stored twice. applyOnce passes each change to
 * applyOne, which runs a command or builds a RowWriter; the writer checks rights and rules as it
 * is built, then inserts, or compares the stored row before it updates or deletes. The first
 * refusal ends the work before the commit. Numbers given to inserted rows pass on to later rows of
 * the list. When the identity is stored already, earlierAnswer gives the answer kept with it.
 */
#include "server/apply_changes.h"

#include "platform/core/error.h"
#include "platform/remote/wire.h"
#include "server/engine/engines.h"
#include "server/providers.h"
#include "server/row_rules.h"
#include "server/statements/reach_views.h"
#include "server/vacation_clashes.h"

namespace pelvar::server {
namespace {

// A table named by the change wins; without one, the main table of the change's own statement
// counts, and with no statement either, that of its provider's.
const Table& tableOf(const RowChange& change) {
    const Table* table =
        !change.table.trimmed().isEmpty()
            ? findTable(change.table.trimmed())
            : ClientStatement(change.commandText.trimmed().isEmpty()
                                  ? QString(providerNamed(change.provider).statement)
                                  : change.commandText)
                  .mainTable();
    if (!table)
        throw DatabaseError("No se conoce la tabla en la que se debe guardar el registro.");
    return *table;
}

// "A = $1 AND B = $2", with the values added to the list.
QString equalities(const NamedValues& columns, const QString& separator, ValueList& values) {
    QStringList terms;
    for (const auto& [name, value] : columns) {
        values.push_back(value);
        // The placeholder's number is the value's place in the whole list, so a list may go
        // through several calls: after two SET values, $1 and $2, the first key column becomes $3.
        terms << name + " = " + placeholders(1, std::ssize(values));
    }
    return terms.join(separator);
}

// Adds the value, in place of any of its name.
void put(NamedValues& values, const NamedValue& value) {
    // One entry for each name, since an INSERT or UPDATE may not name a column twice. The new
    // value goes to the end.
    std::erase_if(values, [&](const NamedValue& own) { return own.name == value.name; });
    values.push_back(value);
}

// One row to write, cut down to the columns of its table.
class RowWriter {
public:
    RowWriter(const UserSession& session, const RowChange& change)
        : session_(session), database_(session.database), table_(tableOf(change)) {
        const Provider* provider = findProvider(change.provider);
        const bool prescribes = provider && provider->prescribes;
        // Under a provider that prescribes, the right to insert is enough for any kind of change;
        // requirePrescriptionOnly below then checks the row itself. Otherwise the change needs the
        // right of its own kind.
        if (!prescribes || !session.account.may(table_, UpdateKind::Insert))
            session.account.requireAccess(table_, change.kind);

        for (const RowChange::Column& given : change.columns) {
            const ColumnInfo* column = table_.find(given.name);
            // Columns that the table does not have are dropped, and of a column given twice the
            // first counts.
            if (!column || findValue(before_, column->name))
                continue;
            before_.push_back({column->name, session.dialect.fitted(given.before, column->type)});
            // Only values that differ are written, so an inserted row too leaves out a column
            // whose two values are equal.
            if (change.kind != UpdateKind::Delete && given.after != given.before)
                changed_.push_back({column->name, storable(given.after, *column)});
        }
        // Both rows are checked, so moving a row from company 1 to company 2 needs access to both.
        for (const NamedValues* row : {&before_, &changed_})
            if (const Value* company = findValue(*row, u"COD_EMPR"); company && !company->isNull())
                session.reach().requireCompany(*company);
        const RowToWrite row{table_, change.kind, before_, changed_};
        if (prescribes)
            requirePrescriptionOnly(session, row);
        requireOwnDefinition(session, row);
        // A new file or employee of a note learns the note's number only as it is inserted.
        if (change.kind != UpdateKind::Insert || !belongsToNote())
            requireNoteWritable(session, row);
        // Put after the client's values, so the server's stamps replace whatever the client sent
        // for those columns.
        if (table_.options.access == Access::Stamped && change.kind == UpdateKind::Insert)
            for (const NamedValue& stamp : stampedAudit(session))
                put(changed_, stamp);
        if (table_.name == "GN_NOTAS" && change.kind == UpdateKind::Insert) {
            if (const Value* author = findValue(changed_, u"USU_NOTA");
                author && !author->isNull() &&
                !sameName(author->toString().trimmed(), session.account.code))
                throw DatabaseError("Una nota nueva solo puede ser del usuario que la escribe.");
            put(changed_, {"USU_NOTA", session.account.code});
        }
        // A modification that changes nothing gets no stamp, for the stamp alone would make
        // changed_ non-empty and cause an UPDATE.
        if (change.kind == UpdateKind::Insert ||
            (change.kind == UpdateKind::Modify && !changed_.empty()))
            stampWriter(session, table_, changed_);
    }

    void requireRoom(UpdateKind kind) const {
        if (table_.name == "NM_ZELVO")
            requireNoClash(session_, kind, before_, changed_);
    }

    // `numbers` holds those given so far in this transaction. Returns those that the row got.
    NamedValues insert(NamedValues& numbers) {
        // A zero stands for a number the client could not know yet. If an earlier row of this
        // transaction got 57 in a column, a later row with 0 in a column of that name gets 57 too.
        // The table's own numbering column is left out, as it gets a new number below.
        NamedValues assigned;
        for (const NamedValue& column : changed_)
            if (const Value* number = findValue(numbers, column.name); number && column.value == 0)
                if (column.name != table_.options.numbering.column)
                    assigned.push_back({column.name, *number});
        // A loop of its own, because put changes the list that the loop above walks through.
        for (const NamedValue& inherited : assigned)
            put(changed_, inherited);
        // The check that the constructor put off, now that the row holds its note's number.
        if (belongsToNote())
            requireNoteWritable(session_, {table_, UpdateKind::Insert, before_, changed_});
        if (const QString& column = table_.options.numbering.column; !column.isEmpty()) {
            assigned.push_back({column, nextNumber()});
            put(changed_, assigned.back());
            // Replaces the last number of that name, so rows that follow belong to the parent
            // inserted most recently before them.
            put(numbers, assigned.back());
        }

        QStringList names;
        ValueList values;
        for (const auto& [name, value] : changed_) {
            names << name;
            values.push_back(value);
        }
        database_.run("INSERT INTO " + table_.name + " (" + names.join(", ") + ") VALUES (" +
                          placeholders(names.size()) + ')',
                      values);
        return assigned;
    }

    // Locks the stored row, and tells how it differs from the one that the client read.
    std::optional<Refusal> conflict() const {
        QStringList compared;
        // A secret is neither compared, which would tell it by the refusal, nor sent back; the
        // writer's stamp is the server's, which the client that wrote the row last does not hold.
        for (const NamedValue& column : before_)
            if (table_.find(column.name)->type != Type::Blob &&
                !isSecretColumn(table_, column.name) && !isWritersStamp(column.name))
                compared << column.name;
        ValueList values;
        const QString where = whereKey(values);
        // In PostgreSQL the lock lasts until the transaction ends, so no one can change the row
        // between this comparison and the update or delete that follows.
        const RowSet stored =
            database_.run("SELECT " + compared.join(", ") + " FROM " + table_.name + where +
                              (database_.engine() == Engine::PostgreSQL ? " FOR UPDATE" : ""),
                          values);
        if (stored.rowCount() == 0)
            return Refusal{.reason = Refusal::Reason::RowDeleted,
                           .message = "El registro fue eliminado por otro usuario."};

        Refusal changed{.reason = Refusal::Reason::RowChanged,
                        .message = "El registro fue modificado por otro usuario."};
        bool same = true;
        for (const ColumnData& column : stored.columns) {
            // The refusal carries every compared column as it is stored now, not just those that
            // differ, so the loop goes on after the first difference.
            changed.currentRow.push_back({column.info().name, column.value(0)});
            same = same && column.value(0) == *findValue(before_, column.info().name);
        }
        return same ? std::nullopt : std::optional(changed);
    }

    void update() const {
        if (changed_.empty())
            return;
        ValueList values;
        // The SET values must enter the list before the key's, as the placeholders are numbered in
        // the order of filling.
        const QString head = "UPDATE " + table_.name + " SET " + equalities(changed_, ", ", values);
        const QString where = whereKey(values);
        database_.run(head + where, values);
    }

    void remove() const {
        ValueList values;
        const QString where = whereKey(values);
        database_.run("DELETE FROM " + table_.name + where, values);
    }

private:
    bool belongsToNote() const { return table_.name == "GN_NFILE" || table_.name == "GN_CONOT"; }

    Value storable(const Value& given, const ColumnInfo& column) const {
        const Value value = session_.dialect.fitted(given, column.type).convertedTo(column.type);
        // A size of 0 sets no limit. The length is that of the value as text after conversion:
        // with a size of 10, 11 characters are refused.
        if (column.size > 0 && value.toString().size() > column.size)
            throw DatabaseError(QString("El campo '%1' admite como máximo %2 caracteres")
                                    .arg(column.name)
                                    .arg(column.size));
        return value;
    }

    // Keeps the order of the names, which nextNumber relies on when it takes its scope by
    // position.
    NamedValues picked(const NamedValues& row, const QStringList& names) const {
        NamedValues values;
        for (const QString& name : names) {
            const Value* value = findValue(row, name);
            if (!value)
                throw DatabaseError("Falta el campo " + name + " de la llave de " + table_.name);
            values.push_back({name, *value});
        }
        return values;
    }

    QString whereKey(ValueList& values) const {
        if (table_.key.isEmpty())
            throw DatabaseError("La tabla " + table_.name + " no tiene llave.");
        // The key comes from the values that the client read, so a row whose key is being changed
        // is still found under its old one.
        return " WHERE " + equalities(picked(before_, table_.key), " AND ", values);
    }

    // The counter's row stays locked until the commit, so two users never get one number, and it
    // outlives deletes, so none is given twice. It also steps over rows loaded from outside.
    Value nextNumber() const {
        const Numbering& numbering = table_.options.numbering;
        ValueList scope;
        const QString where = equalities(picked(changed_, numbering.scope), " AND ", scope);
        const Value highest =
            database_.scalar("SELECT MAX(" + numbering.column + ") FROM " + table_.name +
                                 (where.isEmpty() ? "" : " WHERE " + where),
                             scope);
        const QString counter = table_.name + (scope.size() > 1 ? ' ' + scope[1].toString() : "");
        // The proposal is the highest stored number plus one. With 7 as the highest it is 8: a
        // missing counter starts at 8, a counter at 5 jumps to 8, and one already at 8 gives 9.
        // The first scope value goes to COD_EMPR, or 0 without a scope, and a second one is added
        // to the counter's name.
        return database_.scalar(
            "INSERT INTO GN_CORMT (COD_EMPR, NOM_TABL, RMT_MAXI) VALUES ($1, $2, $3)"
            " ON CONFLICT (COD_EMPR, NOM_TABL) DO UPDATE SET RMT_MAXI ="
            " CASE WHEN GN_CORMT.RMT_MAXI >= excluded.RMT_MAXI THEN GN_CORMT.RMT_MAXI + 1"
            " ELSE excluded.RMT_MAXI END RETURNING RMT_MAXI",
            {scope.empty() ? Value(0) : scope[0], counter, highest.toInt64() + 1});
    }

    const UserSession& session_;
    Database& database_;
    const Table& table_;
    // The row as the client read it, fitted to the column types; it supplies the key and the
    // values that conflict compares.
    NamedValues before_;
    // What will be written: the client's changes, then the stamps, author and numbers that the
    // server puts in.
    NamedValues changed_;
};

// The try covers the whole body, the writer's construction included, so a failed check becomes a
// refusal of this change. Exceptions of other types pass through to the caller.
std::optional<Refusal> applyOne(const UserSession& session, const Change& change,
                                NamedValues& numbers, NamedValues& assigned) try {
    if (const auto* command = std::get_if<Command>(&change)) {
        session.execute(command->text, command->values);
        return {};
    }
    const RowChange& row = std::get<RowChange>(change);
    RowWriter writer(session, row);
    writer.requireRoom(row.kind);
    // An insert has no stored row to compare; the other kinds go on only when conflict finds none.
    if (row.kind == UpdateKind::Insert)
        assigned = writer.insert(numbers);
    else if (auto conflict = writer.conflict())
        return conflict;
    else if (row.kind == UpdateKind::Modify)
        writer.update();
    else
        writer.remove();
    return {};
} catch (const DatabaseError& error) {
    return Refusal{.message = error.message()};
} catch (const ConversionError& error) {
    return Refusal{.message = error.message()};
}

constexpr char kIdentities[] = "GN_APLIC";
// A list sent again later than this may find its identity gone, and is then applied as new.
constexpr int kDaysKept = 30;

QByteArray encoded(const ApplyResult& result) {
    return QByteArray::fromStdString(wire::encode(result));
}

// Takes the identity for this transaction, with the answer when it is known. False when changes
// of that identity are stored; while another transaction holds it, this one waits for that one's
// end.
bool record(const UserSession& session, const QString& identity, const Value& answer = {}) {
    // RETURNING gives a row only for a real insert; on a conflict nothing is inserted and the
    // count is 0.
    return session.database
               .run(QString("INSERT INTO %1 (IDE_APLI, COD_USUA, FEC_APLI, RES_APLI) VALUES ($1, "
                            "$2, $3, $4) ON CONFLICT (IDE_APLI) DO NOTHING RETURNING IDE_APLI")
                        .arg(kIdentities),
                    {identity, session.account.code, DateTime::now(), answer})
               .rowCount() == 1;
}

ApplyResult earlierAnswer(const UserSession& session, const QString& identity) {
    const Value answer = session.database.scalar(
        QString("SELECT RES_APLI FROM %1 WHERE IDE_APLI = $1 AND COD_USUA = $2").arg(kIdentities),
        {identity, session.account.code});
    // The user is part of the search, so an identity recorded by someone else finds no answer and
    // ends here.
    if (answer.isNull())
        throw DatabaseError("La identidad de los cambios es la de otros.");
    const QByteArray bytes = answer.toBytes();
    return wire::decode<ApplyResult>({bytes.constData(), size_t(bytes.size())});
}

void keepAnswer(const UserSession& session, const QString& identity, const ApplyResult& result) {
    session.database.run(
        QString("UPDATE %1 SET RES_APLI = $1 WHERE IDE_APLI = $2").arg(kIdentities),
        {Value::fromBytes(encoded(result)), identity});
}

// A commit that the database took but did not confirm may have been stored.
void commit(Transaction& transaction) {
    try {
        transaction.commit();
    } catch (const EngineFailure& failure) {
        // Other failures of the commit go on unchanged, as only a lost connection leaves the
        // outcome open.
        if (failure.failure == Failure::Unreachable)
            throw OutcomeUnknown();
        throw;
    }
}

// None when the changes of that identity are stored already, and these went back.
std::optional<ApplyResult> applyOnce(const UserSession& session, const std::vector<Change>& changes,
                                     const ChangesIdentity& identity) {
    Transaction transaction(session.database);
    // Sent again, they may be at work in another transaction, which this one then waits for.
    if (identity.again && !record(session, identity.text))
        return std::nullopt;
    ApplyResult result;
    NamedValues numbers;
    for (int index = 0; const Change& change : changes) {
        // Each change gets its entry in assigned, empty for commands, updates and deletes, so
        // entry 2 belongs to change 2.
        if (auto refusal = applyOne(session, change, numbers, result.assigned.emplace_back())) {
            refusal->index = index;
            // Leaves out the numbers assigned so far, since none of those rows will be stored.
            return ApplyResult{std::move(refusal)};
        }
        ++index;
    }
    // A repeat took its identity at the start and now fills in the answer. A first sending records
    // both here, in the same transaction as the changes, so neither is stored without the other. A
    // refused list leaves no identity and can be tried afresh.
    if (identity.again)
        keepAnswer(session, identity.text, result);
    else if (!identity.text.isEmpty() &&
             !record(session, identity.text, Value::fromBytes(encoded(result))))
        return std::nullopt;
    commit(transaction);
    return result;
}

}  // namespace

OutcomeUnknown::OutcomeUnknown()
    : Error(QString("Se interrumpió la conexión con la base de datos al guardar. ") +
            wire::kOutcomeUnknownText) {}

void keepApplyIdentities(Database& database) {
    addMissingTable(database, kIdentities);
    // The table must exist before the old identities can be deleted from it.
    database.run(QString("DELETE FROM %1 WHERE FEC_APLI < $1").arg(kIdentities),
                 {DateTime::now().addDays(-kDaysKept)});
}

ApplyResult applyChanges(const UserSession& session, const std::vector<Change>& changes,
                         const ChangesIdentity& identity) {
    // An empty result means that an earlier sending was committed. The client whose connection
    // broke before it got the answer thus still receives the numbers given then.
    if (std::optional<ApplyResult> result = applyOnce(session, changes, identity))
        return *result;
    return earlierAnswer(session, identity.text);
}

}  // namespace pelvar::server
