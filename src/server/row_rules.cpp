#include "server/row_rules.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace pelvar::server {
namespace {

bool isPrivateNoteTable(const Table& table) {
    return table.name == "GN_NOTAS" || table.name == "GN_NFILE" || table.name == "GN_CONOT";
}

QString trimmedText(const Value* value) {
    return value ? value->toString().trimmed() : QString();
}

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
    return session.database
        .scalar("SELECT 1 FROM " + from + " WHERE " + where + " AND CASE WHEN " + writable +
                    " THEN 0 ELSE 1 END = 1",
                values)
        .isNull();
}

}  // namespace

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
    if (row.kind != UpdateKind::Insert &&
        !noteWithin(findValue(row.before, u"FOR_NOTA"), findValue(row.before, u"RMT_NOTA")))
        refuseNote();
    if (row.kind == UpdateKind::Delete)
        return;
    if (row.table.name != "GN_NOTAS") {
        if (!noteWithin(latest(row, u"FOR_NOTA"), latest(row, u"RMT_NOTA")))
            refuseNote();
        return;
    }
    // The note as it will be stored: its own, or one that everyone sees.
    const bool own = sameName(trimmedText(latest(row, u"USU_NOTA")), reach.user);
    const bool generic = trimmedText(latest(row, u"TIP_ALER")).toUpper() == "G";
    if (!own && (reach.ownNotesOnly || !generic))
        refuseNote();
}

void requirePrescriptionOnly(const UserSession& session, const RowToWrite& row) {
    const auto refuse = [](const QString& why) {
        throw DatabaseError("La prescripción no puede " + why + '.');
    };
    if (row.table.name != "NM_ZELVO" || row.kind != UpdateKind::Modify)
        refuse("más que modificar programaciones de vacaciones");
    // Of the stored row, which only its key tells; a row that is gone is reported as such later.
    ValueList key;
    for (const QString& column : row.table.key) {
        const Value* value = findValue(row.before, column);
        if (!value)
            return;  // the write refuses a row without its key
        key.push_back(*value);
    }
    const RowSet stored = session.database.run(
        "SELECT EST_PRVA, AUT_MINT FROM NM_ZELVO WHERE COD_EMPR = $1 AND COD_EMPL = $2"
        " AND NRO_CONT = $3 AND SEC_EMPL = $4",
        key);
    if (stored.rowCount() > 0) {
        const ValueList held = stored.row(0);
        if (const QString state = held[0].toString().trimmed(); state == "A" || state == "L")
            refuse("modificar una programación aprobada o liquidada");
        if (const QString lapse = held[1].toString().trimmed();
            lapse == "PRESC" || lapse == "LIQVAC")
            refuse("modificar una programación prescrita o liquidada");
    }

    for (const auto& [name, value] : row.changed) {
        const bool zeroed =
            QStringList{"DIA_TOMT", "DIA_TOMD", "DIA_PAGT", "DIA_PAGD"}.contains(name);
        const bool allowed =
            (zeroed && !value.isNull() && value.toDouble() == 0) || name == "FEC_DIS1" ||
            name == "FEC_DIS2" || name == "ACT_HORA" || name == "ACT_ESTA" ||
            (name == "AUT_MINT" && value.toString().trimmed() == "PRESC") ||
            (name == "ACT_USUA" && sameName(value.toString().trimmed(), session.account.code));
        if (!allowed)
            refuse("cambiar " + name + " a " + value.toString());
    }
}

NamedValues stampedAudit(const UserSession& session) {
    return {{"LOG_USUA", session.account.code},
            {"LOG_FECH", DateTime::now()},
            {"LOG_DIIP", session.address}};
}

}  // namespace pelvar::server
