/*
 * Supplies the shared handling of audited rows: numbering within a program, the auditor's filter
 * and the signature. The table name and suffix given by the derived class are pasted into column
 * names and SQL, so they must be fixed identifiers and not user text.
 */
#include "documents/stored_definitions.h"

#include "platform/core/text.h"

namespace pelvar {
namespace {

constexpr int kUserCodeSize = 8;

constexpr Column kAuditColumns[] = {
    {"ACT_USUA", Type::Text, "Usuario", Required | Hidden},
    {"ACT_HORA", Type::DateTime, "Hora", Required | Hidden},
    {"ACT_ESTA", Type::Text, "Estado", Required | Hidden},
};

}  // namespace

StoredDefinitions::StoredDefinitions(const QString& name, Session& session, const QString& provider,
                                     QString table, QString suffix)
    : HxClientDataSet(name, &session.DCOMCnction, provider),
      session_(session),
      table_(std::move(table)),
      suffix_(std::move(suffix)) {
    addFields(kAuditColumns);
    onReconcileError = PelvarReconcileError;
}

// Starting at the row count plus one: with numbers 1, 2 and 4 in use, it tries 4, finds it taken
// and returns 5.
int StoredDefinitions::proposedNumber() const {
    int number = rowCount() + 1;
    while (indexOf({{"RMT_" + suffix_, number}}) >= 0)
        ++number;
    return number;
}

void StoredDefinitions::showChangeableOnly() {
    if (!session_.gBoAuditor)
        return;
    // The user code is cut to eight characters because sign() stores it cut the same way; a longer
    // code would otherwise never match its own rows.
    setFilter([user = session_.gStUsuario.left(kUserCodeSize)](const DataSet& rows) {
        return sameName(rows.field("ACT_USUA").asString().trimmed(), user.trimmed());
    });
}

void StoredDefinitions::appendNumbered() {
    // A separate data set asks for the highest number, so this one's rows stay as they are. If the
    // highest is 7, the new row gets 8.
    HxClientDataSet highest("CdsTemporal", &session_.DCOMCnction);
    highest.openStatement(
        QString("SELECT MAX(RMT_%2) AS MAXIMO FROM %1 WHERE UPPER(FOR_%2) = UPPER(:P_FOR)")
            .arg(table_, suffix_),
        {{"P_FOR", session_.gStCodProg}});
    append();
    field("FOR_" + suffix_).set(session_.gStCodProg);
    field("RMT_" + suffix_).set(highest["MAXIMO"].asInt() + 1);
}

void StoredDefinitions::sign() {
    // "A" marks a row being inserted, "M" a change to an existing one.
    field("ACT_ESTA").set(isInserting() ? "A" : "M");
    field("ACT_HORA").set(connection().BuscarFechaServidor());
    field("ACT_USUA").set(session_.gStUsuario.left(kUserCodeSize));
}

}  // namespace pelvar
