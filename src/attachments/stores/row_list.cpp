/*
 * Keeps a record's attachments as rows of two data sets, a header and its files, and leaves the
 * bytes to a ByteStore. The kind of store for new files is worked out once from the settings; it
 * is written into each new row, and fetch and remove later choose the store from the row itself.
 * Inserts and deletes are refused unless InsertarDet is set, which add and remove do for as long
 * as they run. The header must exist before a file row can take its number.
 */
#include "attachments/stores/row_list.h"

#include "platform/core/error.h"

namespace pelvar {
namespace {

// These codes are saved in ADJ_TIPO and compared in storeOf, so rows already stored depend on
// them.
constexpr char kInDatabase[] = "A";
constexpr char kOnFtp[] = "F";
constexpr char kInFolder[] = "D";

// Follows a column list, hence the leading space. Its parameters are those of parametersOf, and
// the two must change together.
constexpr char kHeaderOfRecord[] =
    " FROM GN_RADJU WHERE GN_RADJU.COD_EMPR = :COD_EMPR AND GN_RADJU.PRO_CODI = :PRO_CODI"
    " AND UPPER(GN_RADJU.RAD_TABL) = UPPER(:PST_RAD_TABL) AND GN_RADJU.RAD_LLAV = :RAD_LLAV";

NamedValues parametersOf(const AttachedRecord& record) {
    return {{"COD_EMPR", record.emp_codi},
            {"PRO_CODI", record.pro_codi},
            {"PST_RAD_TABL", record.rad_tabl},
            {"RAD_LLAV", record.rad_llav}};
}

// The database wins when both settings are S, and the folder is what remains when neither is. With
// USA_BASD at N and USA_RFTP at S, new files get kind F.
QString kindOfNewFiles(const DataSet& settings) {
    if (settings["USA_BASD"].asString() == "S")
        return kInDatabase;
    return settings["USA_RFTP"].asString() == "S" ? kOnFtp : kInFolder;
}

}  // namespace

// The record and the settings are kept as references, so both must outlive this list.
RowList::RowList(HxDCOMConnection& connection, const AttachedRecord& record,
                 const DataSet& settings)
    : record_(record),
      settings_(settings),
      gStAdjTipo(kindOfNewFiles(settings)),
      QryGnRadju("QryGnRadju", &connection, "DtsPGnRadju"),
      QryGnAdjun("QryGnAdjun", &connection, "DtsPGnAdjun") {
    QryGnRadju.onReconcileError = QryGnAdjun.onReconcileError =
        HxClientDataSet::PelvarReconcileError;
    QryGnAdjun.addFields(kFileColumns);
    guardFileRows();
}

// A header alone does not count, since one can be left without files; EXISTS asks for at least one
// file row.
bool RowList::hasFiles(HxDCOMConnection& connection, const AttachedRecord& record) {
    ClientDataSet headers("QryGnRadju", &connection);
    headers.openStatement(
        QString("SELECT GN_RADJU.RAD_CONT") + kHeaderOfRecord +
            " AND EXISTS (SELECT 1 FROM GN_ADJUN WHERE GN_ADJUN.COD_EMPR = GN_RADJU.COD_EMPR"
            " AND GN_ADJUN.RAD_CONT = GN_RADJU.RAD_CONT)",
        parametersOf(record));
    return !headers.isEmpty();
}

void RowList::guardFileRows() {
    // Abort ends the grid's insert or delete unless add or remove of this class is at work.
    const auto refuseFromGrid = [this] {
        if (!InsertarDet)
            throw Abort();
    };
    QryGnAdjun.beforeInsert.add(refuseFromGrid);
    QryGnAdjun.beforeDelete.add(refuseFromGrid);
    QryGnAdjun.afterEdit.add([this] { stamp(QryGnAdjun, "M"); });
    QryGnAdjun.beforePost.add([this] {
        if (isUrl() && name().isEmpty()) {
            QryGnAdjun["ADJ_NOMB"].focusControl();
            throw Error("Debe digitar una URL");
        }
    });
}

void RowList::load() {
    QryGnRadju.openStatement(QString("SELECT *") + kHeaderOfRecord + " ORDER BY GN_RADJU.RAD_CONT",
                             parametersOf(record_));
    // The header is read first because its number is part of the file rows' key.
    QryGnAdjun.reopenWith(
        {{"COD_EMPR", record_.emp_codi}, {"RAD_CONT", QryGnRadju["RAD_CONT"].asInt()}});
}

void RowList::add(const QString& name, const QByteArray& contents) {
    const QScopedValueRollback adding(InsertarDet, true);
    // Runs on every way out, and before InsertarDet is reset, since locals are destroyed in
    // reverse order. A row left half filled by an exception is thus dropped.
    const auto dropUnsaved = qScopeGuard([this] {
        QryGnAdjun.cancel();
        QryGnRadju.cancel();
    });
    if (QryGnRadju.isEmpty())
        load();  // another user may have made the header meanwhile
    if (QryGnRadju.isEmpty())
        addHeader();

    QryGnAdjun.append();
    QryGnAdjun["COD_EMPR"].set(record_.emp_codi);
    QryGnAdjun["RAD_CONT"].set(QryGnRadju["RAD_CONT"].value());
    QryGnAdjun["ADJ_CONT"].set(0);  // the server numbers it
    QryGnAdjun["ADJ_NOMB"].set(name);
    // Must be set before storeOfRow, which reads it to pick the store.
    QryGnAdjun["ADJ_TIPO"].set(gStAdjTipo);
    stamp(QryGnAdjun, "A");
    storeOfRow()->add(QryGnAdjun, contents);
}

void RowList::addHeader() {
    QryGnRadju.append();
    QryGnRadju["COD_EMPR"].set(record_.emp_codi);
    QryGnRadju["RAD_CONT"].set(0);
    QryGnRadju["RAD_TABL"].set(record_.rad_tabl);
    QryGnRadju["PRO_CODI"].set(record_.pro_codi);
    QryGnRadju["RAD_LLAV"].set(record_.rad_llav);
    stamp(QryGnRadju, "A");
    QryGnRadju.post();
}

QByteArray RowList::fetch() {
    return storeOfRow()->fetch(QryGnAdjun);
}

void RowList::remove() {
    // The stores delete the row through the guarded data set, so the guard is lifted here and
    // restored even when they throw.
    const QScopedValueRollback removing(InsertarDet, true);
    storeOfRow()->remove(QryGnAdjun);
}

std::unique_ptr<ByteStore> RowList::storeOf(const QString& kind) const {
    if (kind == kOnFtp)
        return ftpStore(settings_, record_.pro_codi);
    if (kind == kInFolder)
        return folderStore(settings_, record_.pro_codi);
    return databaseStore();  // also for an address, which is a row with no bytes
}

// A file added while the company used FTP has F in its row and is still looked for there after the
// settings change.
std::unique_ptr<ByteStore> RowList::storeOfRow() const {
    return storeOf(QryGnAdjun["ADJ_TIPO"].asString().trimmed());
}

// The states passed here are A for a new row and M for an edited one.
void RowList::stamp(DataSet& row, const char* state) const {
    row["ACT_ESTA"].set(state);
    row["ACT_HORA"].set(DateTime::now());
    row["ACT_USUA"].set(record_.aud_usua);
}

}  // namespace pelvar
