/*
 * Mirrors in a local data set the list that the service keeps for a record. Changes go to the
 * service first and load() then rebuilds the rows from its answer, so no row is edited in place.
 * The GUID in the shared AttachedRecord links the steps: listing asks by it, an upload returns it,
 * and add() and moveTo() store it. Fetching and deleting take their key from the current row, so
 * the cursor must be on the right file beforehand.
 */
#include "attachments/service/service_list.h"

#include "platform/core/error.h"
#include "platform/net/xml.h"

namespace pelvar {
namespace {

// Replaces the client's default of 20 seconds for the probe, whose caller waits for the answer.
constexpr std::chrono::seconds kProbePatience{3};

constexpr Column kServiceColumns[] = {
    {"TIP_DOCU", Type::Int32, "Tipo Documento"},
    {"ADJ_GUID", Type::Text, "Identificador Lumisca"},
    {"UPL_INTF", Type::Text, "Aplica Integración"},
};
// Each name serves both as an element of the service's XML and as a column of files_, so the two
// must agree. Columns left out, such as ADJ_TIPO, are not read from the answer.
constexpr const char* kListed[] = {"COD_EMPR", "RAD_CONT", "ADJ_CONT", "ADJ_NOMB",
                                   "TIP_DOCU", "ADJ_GUID", "UPL_INTF"};

constexpr Column kTypeColumns[] = {
    {"COD_DOCU", Type::Int16, "Documento", Required},
    {"NOM_DOCU", Type::Text, "Descripción"},
};

// The text of a success.
QString checked(const T_SALIDA& outcome, const char* task) {
    if (!outcome.succeeded())
        throw Error(QString("El servicio de documentos no pudo %1:\r%2")
                        .arg(task, outcome.DESCRIPCION_SALIDA));
    // On success the description is the payload: the XML list after ViewListOfAttachments(), the
    // record's id after an upload.
    return outcome.DESCRIPCION_SALIDA.trimmed();
}

std::vector<XmlElement> listOf(TMTOMDBStoreNativeObject& client, const AttachedRecord& record) {
    client.KEY = {{"EMPRESA", record.emp_codi}, {"GUID", record.GUID}};
    const QString list = checked(client.ViewListOfAttachments(), "listar los archivos adjuntos");
    // An empty text stands for no attachments and is not a valid XML document, so it must not
    // reach the parser.
    return list.isEmpty() ? std::vector<XmlElement>() : XmlElement::parse(list).children;
}

}  // namespace

std::optional<QString> LeerParametrosServicio(RemoteServer& server, int company) {
    ClientDataSet service("HxClntDtStGnWebse", &server);
    service.openStatement(
        "SELECT WES_URLU FROM GN_WEBSE WHERE COD_EMPR = :P_COD_EMPR AND TIP_SERV = :P_TIP_SERV",
        {{"P_COD_EMPR", company}, {"P_TIP_SERV", "M"}});
    // No row gives an empty optional, which differs from a row whose address is blank: that gives
    // an empty string.
    if (service.isEmpty())
        return {};
    return service["WES_URLU"].asString().trimmed();
}

void openDocumentTypes(ClientDataSet& types, const AttachedRecord& record) {
    // Used twice, as the first SELECT and inside NOT EXISTS, so the second half adds rows only
    // when the first finds none. A program linked to types 3 and 5 gets those two; one without
    // links gets all the company's.
    const QString linked =
        " FROM BI_DOCUM A, BI_DDOPR B WHERE A.COD_EMPR = B.COD_EMPR AND A.COD_DOCU = B.COD_DOCU"
        " AND A.COD_EMPR = :P_COD_EMPR AND UPPER(B.COD_PROG) = UPPER(:P_COD_PROG)";
    types.addFields(kTypeColumns);
    types.openStatement("SELECT A.COD_DOCU, A.NOM_DOCU" + linked +
                            " UNION SELECT COD_DOCU, NOM_DOCU FROM BI_DOCUM"
                            " WHERE COD_EMPR = :P_COD_EMPR AND NOT EXISTS (SELECT 1" +
                            linked + ") ORDER BY 1",
                        {{"P_COD_EMPR", record.emp_codi}, {"P_COD_PROG", record.pro_codi}});
}

ServiceList::ServiceList(const QString& URLService, AttachedRecord& record)
    : record_(record), client_(URLService) {
    files_.addFields(kFileColumns);
    files_.addFields(kServiceColumns);
    files_.open();
}

bool ServiceList::ConsultarAdjuntosServicio(const QString& URLService,
                                            const AttachedRecord& record) {
    TMTOMDBStoreNativeObject client(URLService);
    client.patience = kProbePatience;
    // A failure is thrown by listOf(), so false means that the service answered with an empty
    // list.
    return !listOf(client, record).empty();
}

void ServiceList::load() {
    // Converted first, so that a bad answer leaves the list as it was.
    std::vector<NamedValues> rows;
    for (const XmlElement& file : listOf(client_, record_)) {
        NamedValues& row = rows.emplace_back();
        for (const char* column : kListed)
            row.push_back({column, files_[column].fitted(file.textOf(column).trimmed())});
    }

    const auto frozen = files_.disableControls();
    // Writable only while it is refilled; the lock returns once the last row is posted.
    files_.setReadOnly(false);
    files_.reopen();
    for (const NamedValues& row : rows) {
        files_.append();
        for (const auto& [column, value] : row)
            files_[column].set(value);
        files_.post();
    }
    files_.setReadOnly(true);
    files_.first();
    gBoAdjuntos = !rows.empty();
}

void ServiceList::add(const QString& name, const QByteArray& contents) {
    // The id must be stored before load(), which lists by it; for a first file the record had none
    // until now.
    record_.GUID = upload(name, tip_docu, record_.GUID, contents);
    // Set before load(), so it holds even if the new list cannot be read.
    gBoAdjuntos = true;
    load();
}

// Each is copied first, and the originals go only once all have arrived, so a failure loses none.
void ServiceList::moveTo(const QString& guid) {
    try {
        for (files_.first(); !files_.eof(); files_.next())
            upload(files_["ADJ_NOMB"].asString(), files_["TIP_DOCU"].asInt(), guid, fetch());
        // The loop ends past the last row, and the call below takes its key from the current one.
        files_.first();
        checked(aboutCurrentFile().DropAllFilesOnNativeStorage(), "eliminar los archivos");
    } catch (const Error& error) {
        throw Error(
            "Otro usuario adjuntó archivos a este registro al mismo tiempo, y no fue "
            "posible pasar los suyos al identificador que quedó guardado (" +
            guid + "): siguen bajo " + record_.GUID + ".\r" + error.message());
    }
    // Changed only after the originals are dropped, so until then the record and the error text
    // keep the old id.
    record_.GUID = guid;
    load();
}

QString ServiceList::upload(const QString& name, int type, const QString& guid,
                            const QByteArray& contents) {
    client_.DATA = {{"EMPRESA", record_.emp_codi},
                    {"TABLA", record_.rad_tabl},
                    {"PROGRAMA", record_.pro_codi},
                    {"LLAVE", ""},
                    {"FILE", name},
                    {"TIPO", type},
                    {"GUID", guid}};
    const QString id = checked(client_.LoadFileOnNativeStorage(contents), "guardar el archivo");
    // A blank id is refused even after a success, because add() would put it in the record and the
    // next listing would ask by it.
    if (id.isEmpty())
        throw Error("El servicio de documentos no devolvió el identificador de los adjuntos.");
    return id;
}

QByteArray ServiceList::fetch() {
    return aboutCurrentFile().GetFileFromNativeStorage();
}

void ServiceList::remove() {
    checked(aboutCurrentFile().DropFileOnNativeStorage(), "eliminar el archivo");
    load();
}

void ServiceList::removeAll() {
    // Without a row there is no RAD_CONT to send as the key.
    if (files_.isEmpty())
        throw Error("No Hay Archivos para Eliminar.");
    checked(aboutCurrentFile().DropAllFilesOnNativeStorage(), "eliminar los archivos");
    load();
}

// Rebuilds INFO at each use, so a key left from another row is never sent. A row with RAD_CONT 12
// and ADJ_CONT 3 gives KEY 12 and CURRENT 3.
TMTOMDBStoreNativeObject& ServiceList::aboutCurrentFile() {
    client_.INFO = {{"EMPRESA", record_.emp_codi},
                    {"KEY", files_["RAD_CONT"].asInt()},
                    {"CURRENT", uint(files_["ADJ_CONT"].asInt())}};
    return client_;
}

}  // namespace pelvar
