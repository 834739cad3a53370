/*
 * Checks and completes a row that a client wants to write. Each require function returns quietly
 * when its rule does not apply or is met, and otherwise throws DatabaseError, so they have to run
 * before the write. They weigh the client's old and new values together with what the database
 * holds now, read through the session. The stamping functions then put the session's user and the
 * current time in place of whatever the client sent.
 */
#include "server/row_rules.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace pelvar::server {
namespace {

bool isPrivateNoteTable(const Table& table) {
    return table.name == "GN_NOTAS" || table.name == "GN_NFILE" || table.name == "GN_CONOT";
}

// A column that is absent reads as an empty text, the same as one that holds only blanks.
QString trimmedText(const Value* value) {
    return value ? value->toString().trimmed() : QString();
}

// The value the row will have after the write. A changed value wins even when it is null; a null
// pointer means that neither list has the column.
const Value* latest(const RowToWrite& row, QStringView column) {
    const Value* changed = findValue(row.changed, column);
    return changed ? changed : findValue(row.before, column);
}

[[noreturn]] void refuseNote() {
    throw DatabaseError(
        "Solo su autor puede cambiar una nota privada, o sus archivos y empleados.");
}

// Whether the stored rows that the condition selects all lie within the user's reach.
bool storedWithin(const UserSession& session, const QString& from, const QString& where,
                  const ValueList& values, const QString& writable) {
    // Looks for a single counterexample. The CASE also counts a condition that comes out null as
    // not writable, which a plain NOT would let through. A condition that selects no row gives
    // true.
    return session.database
        .scalar("SELECT 1 FROM " + from + " WHERE " + where + " AND CASE WHEN " + writable +
                    " THEN 0 ELSE 1 END = 1",
                values)
        .isNull();
}

// Of the stored row, which only its key tells: none when it is gone, which the write reports
// later, or when the change lacks its key, which the write refuses.
RowSet storedColumns(const UserSession& session, const RowToWrite& row, const QString& columns) {
    QStringList terms;
    ValueList key;
    for (const QString& column : row.table.key) {
        const Value* value = findValue(row.before, column);
        if (!value)
            return {};
        // Pushed before its term is built, so key.size() is already this value's parameter number:
        // 1 for the first key column, 2 for the second.
        key.push_back(*value);
        terms << column + " = " + placeholders(1, key.size());
    }
    // The columns are pasted into the statement as text, so callers pass fixed lists; the key
    // values travel as parameters.
    return session.database.run(
        "SELECT " + columns + " FROM " + row.table.name + " WHERE " + terms.join(" AND "), key);
}

}  // namespace

// The checks run from the stored note to the changed one: a delete needs only the first, files and
// employees stop at the author's test, and the last rule is for GN_NOTAS itself.
void requireNoteWritable(const UserSession& session, const RowToWrite& row) {
    if (!isPrivateNoteTable(row.table))
        return;
    const Reach reach = session.reach();
    const Table& notes = *findTable(u"GN_NOTAS");
    const auto noteWithin = [&](const Value* form, const Value* number) {
        return form && number &&
               storedWithin(session, "GN_NOTAS AS N", "N.FOR_NOTA = $1 AND N.RMT_NOTA = $2",
                            {*form, *number}, reach.writable(notes, "N"));
    };
    // The author of the stored note, empty when there is none.
    const auto authorOf = [&](const Value* form, const Value* number) {
        return !form || !number ? QString()
                                : session.database
                                      .scalar(
                                          "SELECT USU_NOTA FROM GN_NOTAS WHERE FOR_NOTA = $1"
                                          " AND RMT_NOTA = $2",
                                          {*form, *number})
                                      .toString()
                                      .trimmed();
    };
    // Files and employees carry the same two columns, so this tests the note they hang from. A
    // missing number or form counts as out of reach.
    if (row.kind != UpdateKind::Insert &&
        !noteWithin(findValue(row.before, u"FOR_NOTA"), findValue(row.before, u"RMT_NOTA")))
        refuseNote();
    if (row.kind == UpdateKind::Delete)
        return;
    // Being listed in the change is enough to refuse, even with the old value repeated.
    for (const char* fixed : {"FOR_NOTA", "RMT_NOTA", "USU_NOTA"})
        if (row.kind == UpdateKind::Modify && findValue(row.changed, QString(fixed)))
            throw DatabaseError("El autor y el número de una nota no se cambian.");
    // Files and employees go only with a note of one's own that is already stored.
    if (row.table.name != "GN_NOTAS") {
        if (!sameName(authorOf(latest(row, u"FOR_NOTA"), latest(row, u"RMT_NOTA")), reach.user))
            throw DatabaseError(
                "Solo el autor de una nota guardada puede darle archivos y empleados.");
        return;
    }
    // A new note is the user's own; only its author says who else sees it.
    const bool own =
        row.kind == UpdateKind::Insert ||
        sameName(authorOf(findValue(row.before, u"FOR_NOTA"), findValue(row.before, u"RMT_NOTA")),
                 reach.user);
    // Read as it will stand after the change, so turning another's alert into "G" would look
    // generic here; the search of row.changed in the next test refuses that. Another's note thus
    // passes only if it is "G", the change leaves TIP_ALER alone and the user is not limited to
    // his own notes.
    const bool generic = trimmedText(latest(row, u"TIP_ALER")).toUpper() == "G";
    if (!own && (reach.ownNotesOnly || !generic || findValue(row.changed, u"TIP_ALER")))
        refuseNote();
}

void requireOwnDefinition(const UserSession& session, const RowToWrite& row) {
    if (!session.account.isAuditor() || !isUserDefinition(row.table) ||
        row.kind == UpdateKind::Insert)
        return;
    // stampWriter sets ACT_USUA on writing, so it names the last writer. No stored row means
    // nothing to compare, and the check passes.
    const RowSet stored = storedColumns(session, row, "ACT_USUA");
    if (stored.rowCount() > 0 &&
        !sameName(stored.columns.front().value(0).toString().trimmed(), session.account.code))
        throw DatabaseError(
            "Un auditor solo cambia o borra las definiciones de reportes y combinaciones con Word"
            " que guardó él mismo.");
}

void requirePrescriptionOnly(const UserSession& session, const RowToWrite& row) {
    const auto refuse = [](const QString& why) {
        throw DatabaseError("La prescripción no puede " + why + '.');
    };
    if (row.table.name != "NM_ZELVO" || row.kind != UpdateKind::Modify)
        refuse("más que modificar programaciones de vacaciones");
    // Read from the database and not from row.before, so a row approved after the client read it
    // is still refused.
    if (const RowSet stored = storedColumns(session, row, "EST_PRVA, AUT_MINT");
        stored.rowCount() > 0) {
        // The positions follow the column list asked for above: 0 is EST_PRVA, 1 is AUT_MINT.
        // Change both together.
        const ValueList held = stored.row(0);
        if (const QString state = held[0].toString().trimmed(); state == "A" || state == "L")
            refuse("modificar una programación aprobada o liquidada");
        if (const QString lapse = held[1].toString().trimmed();
            lapse == "PRESC" || lapse == "LIQVAC")
            refuse("modificar una programación prescrita o liquidada");
    }

    if (row.changed.empty())
        return;  // nothing is written
    const QStringList days{"DIA_TOMT", "DIA_TOMD", "DIA_PAGT", "DIA_PAGD"};
    // A list of what is allowed: a column added to NM_ZELVO later is refused until it is named
    // here.
    for (const auto& [name, value] : row.changed) {
        const bool allowed = days.contains(name) || name == "FEC_DIS1" || name == "FEC_DIS2" ||
                             name == "AUT_MINT" || name == "ACT_HORA" || name == "ACT_ESTA" ||
                             name == "ACT_USUA";
        if (!allowed)
            refuse("cambiar " + name + " a " + value.toString());
    }
    // What the row is once written: no days taken nor paid, one date for its enjoyment, and the
    // mark of a prescribed period.
    if (const Value* lapse = findValue(row.changed, u"AUT_MINT");
        !lapse || lapse->toString().trimmed() != "PRESC")
        refuse("guardar más que la marca PRESC");
    // Uses the value after the write, so an untouched column must already hold 0; null or absent
    // is refused too.
    for (const QString& name : days)
        if (const Value* value = latest(row, name);
            !value || value->isNull() || value->toDouble() != 0)
            refuse("dejar días tomados o pagados en " + name);
    // The 5th and the 5th pass; the 5th and the 6th do not, nor does a null first date, even if
    // both are null.
    const Value* first = latest(row, u"FEC_DIS1");
    const Value* last = latest(row, u"FEC_DIS2");
    if (!first || !last || first->isNull() || *first != *last)
        refuse("dar al disfrute más de un día");
}

bool isWritersStamp(const QString& column) {
    return column == "ACT_USUA" || column == "ACT_HORA";
}

// The client's own value is removed before the stamp is added, so the column appears once. Tables
// that lack one of the two columns go without it.
void stampWriter(const UserSession& session, const Table& table, NamedValues& changed) {
    for (NamedValue stamp :
         NamedValues{{"ACT_USUA", session.account.code}, {"ACT_HORA", DateTime::now()}}) {
        if (!table.find(stamp.name))
            continue;
        std::erase_if(changed, [&](const NamedValue& own) { return own.name == stamp.name; });
        changed.push_back(std::move(stamp));
    }
}

// Only the three columns that the session decides; the rest of the audit row comes from elsewhere.
NamedValues stampedAudit(const UserSession& session) {
    return {{"LOG_USUA", session.account.code},
            {"LOG_FECH", DateTime::now()},
            {"LOG_DIIP", session.address}};
}

}  // namespace pelvar::server
