/*
 * Describes two SOAP services as constant tables: members, the records made of them, parameter
 * lists, operations, and at the end the services and headers that other code uses. Nothing here
 * makes a call; the client gives IMTOMServiceManager to a proxy and picks an operation by its name
 * as text. The quoted names and namespaces are what goes on the wire, so changing one changes the
 * protocol, while the C++ names are free. Tables point to earlier ones, so their order matters.
 */
#include "attachments/service/contract.h"

namespace pelvar::document_service {
namespace {

using soap::Member;
using enum soap::Kind;

constexpr char kInterface[] = "Brontel.MTOM.Documentation";
// An XML namespace is compared as text and never fetched, so it must stay exactly as the service
// declares it.
constexpr char kData[] = "http://schemas.datacontract.org/2004/07/MTOMServiceManager";

// clang-format off
constexpr Member kOutcome[] = {{"CODIGO_SALIDA", Integer}, {"DESCRIPCION_SALIDA"}};
// Used twice: in the body record T_KEY_HEADER_ATACHMENT2 and in the header T_KEY_HEADER_ATACHMENT.
// A change here reaches both.
constexpr Member kRecordKey[] = {{"EMPRESA", Integer}, {"GUID"}};
constexpr Member kDetailKey[] = {{"DETAIL", Integer}, {"EMPRESA", Integer}, {"HEADER", Integer}};
constexpr Member kFileKey[] = {
    {"CODIGO_EMPLEADO", Integer}, {"CODIGO_EMPRESA", Integer}, {"CODIGO_PROGRAMA"},
    {"IDFLUJO", Integer}, {"REGISTRO", Integer}};
// The records in the kData namespace list their members in ordinal order, as .NET data contracts
// do by default. Capitals sort before small letters, so "Tipo" comes after "TABLA". A new member
// has to go in its sorted place, not at the end.
constexpr Member kStoredFile[] = {
    {"EMPRESA", Integer}, {"FILE"}, {"GUID"}, {"LLAVE"}, {"PROGRAMA"}, {"TABLA"},
    {"Tipo", Integer}};
constexpr Member kFileInfo[] = {
    {"CODIGO_EMPRESA", Integer}, {"CODIGO_MODULO"}, {"CODIGO_PROGRAMA"}, {"EXTENSION"},
    {"FECHA_DIGITALIZACION"}, {"FECHA_PRODUCCION"}, {"IDENTIFICACION_EMPLEADO", Integer}, {"IP"},
    {"MAQUINA"}, {"NOMBRE_ARCHIVO"}, {"NOMBRE_PRESENTACION"}, {"NUMERO_FOLIOS", Integer},
    {"REGISTRO", Integer}, {"TIPO_DOCUMENTO", Integer}, {"USUARIO"}};

constexpr soap::Record T_SALIDA2              {"T_SALIDA",               kData, kOutcome};
// Shares its wire name with the exported header T_KEY_HEADER_ATACHMENT but belongs to kData, where
// the header belongs to kInterface. The two are not interchangeable, and the 2 never leaves the
// C++ code.
constexpr soap::Record T_KEY_HEADER_ATACHMENT2{"T_KEY_HEADER_ATACHMENT", kData, kRecordKey};
constexpr soap::Record T_KEY_DETAIL_ATACHMENT2{"T_KEY_DETAIL_ATACHMENT", kData, kDetailKey};
constexpr soap::Record T_KEY_FILE2            {"T_KEY_FILE",             kData, kFileKey};
constexpr soap::Record T_FILE_DATABASE2       {"T_FILE_DATABASE",        kData, kStoredFile};
constexpr soap::Record T_INFO_FILE2           {"T_INFO_FILE",            kData, kFileInfo};

// Two messages that are the body itself, both ways. OptionsFile is SaveAll, SaveToData,
// SaveToDataFile, SaveToDataService, SaveToFile, SaveToFileService or SaveToService.
constexpr Member kObjectFileMTOM[] = {
    {"InfoFile", Record, &T_FILE_DATABASE2}, {"InfoMessage", Record, &T_SALIDA2},
    {"ObjectFile", Bytes}};
// Differs from kObjectFileMTOM in the record behind InfoFile and in the added OptionsFile, so the
// two layouts cannot stand in for each other.
constexpr Member kObjectFileSOAP[] = {
    {"InfoFile", Record, &T_INFO_FILE2}, {"InfoMessage", Record, &T_SALIDA2},
    {"ObjectFile", Bytes}, {"OptionsFile"}};

// Parameter lists.
constexpr Member kFile[]       = {{"P_ObjectFileSOAP", Bytes}};
constexpr Member kConnection[] = {{"CONN"}, {"PROVIDER"}};
constexpr Member kAccount[]    = {{"USER"}, {"PASSWORD"}, {"DOMAIN"}};
// This list and the next two name their parameter P_KEY_FILE alike, but each puts another record
// behind it; the list given to an operation decides which key it takes.
constexpr Member kByRecord[]   = {{"P_KEY_FILE", Record, &T_KEY_HEADER_ATACHMENT2, kData}};
constexpr Member kByDetail[]   = {{"P_KEY_FILE", Record, &T_KEY_DETAIL_ATACHMENT2, kData}};
constexpr Member kByFile[]     = {{"P_KEY_FILE", Record, &T_KEY_FILE2, kData}};

// An operation with one result, which is named after it.
#define OPERATION(name, parameters, ...)                                      \
    {#name, parameters, [] {                                                  \
        static constexpr Member result[] = {{#name "Result", __VA_ARGS__}};   \
        return std::span(result);                                             \
    }()}

// OPERATION(IsServiceOnline, ...) yields a single result called "IsServiceOnlineResult", the name
// that resultOf() in the client looks up. The array inside each lambda is static, so the span
// returned stays valid. Operations ending in W take their key as a parameter;
// DropFileOnNativeStorage has none, and the client sends its key as a header.
const soap::Operation kStorageOperations[] = {
    {"LoadFileOnNativeStorage", kObjectFileMTOM, kObjectFileMTOM, "ObjectFileMTOM"},
    OPERATION(LoadFileOnNativeStorageLumisca, kFile,       Record, &T_SALIDA2),
    OPERATION(MigrateFileOnNativeStorage,     kFile,       Record, &T_SALIDA2),
    OPERATION(ViewListOfAttachments,          {},          Record, &T_SALIDA2),
    OPERATION(GetFileFromNativeStorage,       {},          Bytes),
    OPERATION(DropFileOnNativeStorage,        {},          Record, &T_SALIDA2),
    OPERATION(DropAllFilesOnNativeStorage,    {},          Record, &T_SALIDA2),
    OPERATION(CreateItemsAppSettings,         {},          Record, &T_SALIDA2),
    OPERATION(SetDBConnectionAppSettings,     kConnection, Record, &T_SALIDA2),
    OPERATION(SetImpersonationAppSettings,    kAccount,    Record, &T_SALIDA2),
    OPERATION(IsServiceOnline,                {},          Record, &T_SALIDA2),
    {"LoadFileInServer", kObjectFileSOAP, kObjectFileSOAP, "ObjectFileSOAP"},
    OPERATION(GetFileUploadFromDataBase,      {},          Bytes),
    OPERATION(DeleteFileOnDataBase,           {},          Record, &T_SALIDA2),
    OPERATION(DeleteAllFileOnDataBase,        {},          Record, &T_SALIDA2),
    OPERATION(GetFileNameFromDataBase,        {},          Record, &T_SALIDA2),
    OPERATION(GetFileNameFromGuidW,           kByRecord,   Record, &T_SALIDA2),
    OPERATION(GetFileNameFromDataBaseW,       kByFile,     Record, &T_SALIDA2),
    OPERATION(GetFileUploadFromDataBaseW,     kByFile,     Bytes),
    OPERATION(DeleteFileOnDataBaseW,          kByFile,     Record, &T_SALIDA2),
    OPERATION(DropFileOnNativeStorageW,       kByDetail,   Record, &T_SALIDA2),
    OPERATION(GetFileFromNativeStorageW,      kByDetail,   Bytes),
    OPERATION(GetFileFromStorageGUID,         kByRecord,   Bytes),
    OPERATION(ViewListOfAttachmentsW,         kByRecord,   Record, &T_SALIDA2),
};

// Built by the same macro, so results are named in the same way. The ByKey operations declare no
// parameters, so no key appears in their bodies.
const soap::Operation kManagerOperations[] = {
    OPERATION(DeleteFileByKey,                {},          Record, &T_SALIDA2),
    OPERATION(GetFileNameByKey,               {},          Record, &T_SALIDA2),
    OPERATION(GetFileUploadByKey,             {},          Bytes),
    OPERATION(LoadInIntegrationServer,        kFile,       Record, &T_SALIDA2),
    OPERATION(GetInterfaceInstalledOnServer,  {},          Integer),
    OPERATION(GetURLDocumentViewerOnServer,   {},          Record, &T_SALIDA2),
};

// Headers keep an order of their own, not the sorted one of the data records. This one also names
// its members differently from kDetailKey: KEY and CURRENT, where the body record has HEADER and
// DETAIL.
constexpr Member kDetailHeader[] = {{"EMPRESA", Integer}, {"KEY", Integer}, {"CURRENT", Integer}};
// ServiceList::upload() fills these seven by name. XML names are case-sensitive: it is TIPO here
// but Tipo in kStoredFile.
constexpr Member kUploadHeader[] = {
    {"EMPRESA", Integer}, {"TABLA"}, {"PROGRAMA"}, {"LLAVE"}, {"FILE"}, {"TIPO", Integer},
    {"GUID"}};
// clang-format on

}  // namespace

// Must stay below kStorageOperations, since objects of one source are initialized from top to
// bottom. The client passes its own URL to the proxy beside this description.
const soap::Service IMTOMServiceManager{
    kInterface, "Brontel.MTOM.Documentation/IMTOMServiceManager/",
    "http://localhost:61887/HxMTOMServiceManager.svc", kStorageOperations};
const soap::Service IHTTPRIOServiceManager{"Brontel.HTTPRIO.Documentation",
                                           "Brontel.HTTPRIO.Documentation/IHTTPRIOServiceManager/",
                                           "", kManagerOperations};

const soap::Record T_KEY_HEADER_ATACHMENT{"T_KEY_HEADER_ATACHMENT", kInterface, kRecordKey};
const soap::Record T_KEY_DETAIL_ATACHMENT{"T_KEY_DETAIL_ATACHMENT", kInterface, kDetailHeader};
const soap::Record T_KEY_ATACHINFO{"T_KEY_ATACHINFO", kInterface, kUploadHeader};

}  // namespace pelvar::document_service
