/*
 * Describes the SOAP operations of the translation service in constant tables, and wraps three of
 * them in methods that give a status and an error text. Member lists make up the operations, and
 * these make up the service, which GetIVxWsQintl joins with an address and a time limit. Each
 * method builds a new proxy for its call and runs it inside reporting, which turns exceptions into
 * status 1.
 */
#include "translation/service_client.h"

#include "platform/core/error.h"

namespace pelvar {
namespace {

using enum soap::Kind;
using soap::Member;

// The screen waits for the service when it starts, and is better off in Spanish than late.
constexpr std::chrono::seconds kPatience{2};

// The tables below refer to one another, so each must come after those that it names.
constexpr Member kResponseMembers[] = {{"Especification"}, {"ExitCode", Integer}};
constexpr soap::Record TServiceResponse{
    "TServiceResponse", "http://schemas.datacontract.org/2004/07/Lumisca.Qintl.Common",
    kResponseMembers};

constexpr Member kListIn[] = {{"pDataIN", AnyList}};
constexpr Member kTranslateOut[] = {
    {"TranslateResult", Integer}, {"pDataOUT", AnyList}, {"pStError"}};
constexpr Member kDictionaryOut[] = {
    {"DiccionarioResult", Integer}, {"pDataOUT", AnyList}, {"pStError"}};
constexpr Member kLanguageIn[] = {{"LangId"}, {"ProgramId"}};
// The spelling is part of the name by which Especificacion calls the operation and reads its
// answer, so it must be the same in all those places.
constexpr Member kLanguageOut[] = {
    {"GetEspecificactionByLenguageResult", Record, &TServiceResponse}};
constexpr Member kTextIn[] = {{"Text"}, {"Source"}, {"Target"}};
constexpr Member kTextOut[] = {{"TranslateByAPIResult", Record, &TServiceResponse}};

constexpr soap::Operation kOperations[] = {
    {"Translate", kListIn, kTranslateOut},
    {"Diccionario", kListIn, kDictionaryOut},
    {"GetEspecificactionByLenguage", kLanguageIn, kLanguageOut},
    {"TranslateByAPI", kTextIn, kTextOut},
};

constexpr soap::Service IVxWsQintl{"http://tempuri.org/", "http://tempuri.org/IVxWsQintl/",
                                   "http://localhost:54310/HxVxWsQintl.svc/soap", kOperations};

int reporting(QString& error, const std::function<int()>& call) {
    // Cleared first, so that no text of an earlier call is left. The call may still set the text
    // itself and return a code of its own.
    error.clear();
    try {
        return call();
    } catch (const std::exception& failure) {
        error = messageOf(failure);
        return 1;
    }
}

}  // namespace

soap::Proxy GetIVxWsQintl(const QString& address) {
    return {IVxWsQintl, address, kPatience};
}

int TQINTLClientObject::Especificacion(const QVariantList& pDataIN, QVariantList& pDataOUT,
                                       QString& pStError) const {
    // The list has one null element from the start, so a caller may read the first one even after
    // a failure, and the assignment below has a place to write to.
    pDataOUT = {QVariant()};
    return reporting(pStError, [&] {
        // value() gives an empty variant for a position that the list lacks, so a short list sends
        // empty texts. The list {2, "X"} sends LangId "2" and ProgramId "X".
        const soap::Values answer = GetIVxWsQintl(URL).call(
            "GetEspecificactionByLenguage",
            {{"LangId", pDataIN.value(0).toString()}, {"ProgramId", pDataIN.value(1).toString()}});
        const soap::Values result = soap::required(answer, kLanguageOut->name).toMap();
        // The throw goes no further than reporting: with an ExitCode of 5 the method returns 1,
        // the error text names code 5, and the output element stays null.
        if (const qlonglong code = result["ExitCode"].toLongLong(); code != 0)
            throw Error(QString("El servicio de traducción terminó con el código %1.").arg(code));
        pDataOUT[0] = result["Especification"].toString();
        return 0;
    });
}

int TQINTLClientObject::Diccionario(const QVariantList& pDataIN, QVariantList& pDataOUT,
                                    QString& pStError) const {
    return exchangeLists("Diccionario", pDataIN, pDataOUT, pStError);
}

int TQINTLClientObject::Traducir(const QVariantList& pDataIN, QVariantList& pDataOUT,
                                 QString& pStError) const {
    return exchangeLists("Translate", pDataIN, pDataOUT, pStError);
}

int TQINTLClientObject::exchangeLists(const QString& operation, const QVariantList& in,
                                      QVariantList& out, QString& error) const {
    out.clear();
    return reporting(error, [&] {
        const soap::Values answer = GetIVxWsQintl(URL).call(operation, {{"pDataIN", in}});
        // Unlike in Especificacion, the service's own error text and result code are passed on as
        // they come.
        out = answer["pDataOUT"].toList();
        error = answer["pStError"].toString();
        // The result is named after the operation, as "Translate" and "TranslateResult" in the
        // tables above.
        return answer[operation + "Result"].toInt();
    });
}

}  // namespace pelvar
