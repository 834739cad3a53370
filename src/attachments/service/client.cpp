/*
 * Turns each operation of the service into one SOAP call and reduces the answer to a T_SALIDA, or
 * to bytes for a download. Most calls pass through outcomeOf(), which turns exceptions into
 * kNotCompleted; the download goes straight to resultOf() and lets them out. KEY, INFO and DATA
 * are sent as they stand, so the caller must fill the right one just before the call.
 */
#include "attachments/service/client.h"

#include "attachments/service/contract.h"
#include "platform/core/error.h"

namespace pelvar {

using namespace document_service;

namespace {

constexpr std::chrono::seconds kTransferPatience{180};

}  // namespace

T_SALIDA TMTOMDBStoreNativeObject::IsServiceOnline() const {
    return outcomeOf("IsServiceOnline");
}

T_SALIDA TMTOMDBStoreNativeObject::ViewListOfAttachments() const {
    return outcomeOf("ViewListOfAttachments", {&T_KEY_HEADER_ATACHMENT, KEY});
}

T_SALIDA TMTOMDBStoreNativeObject::LoadFileOnNativeStorage(const QByteArray& contents) const {
    // The operation named like this method takes a whole message in the contract, not the single
    // P_ObjectFileSOAP that send() supplies.
    return send("LoadFileOnNativeStorageLumisca", contents);
}

T_SALIDA TMTOMDBStoreNativeObject::MigrateFileOnNativeStorage(const QByteArray& contents) const {
    return send("MigrateFileOnNativeStorage", contents);
}

T_SALIDA TMTOMDBStoreNativeObject::DropFileOnNativeStorage() const {
    return outcomeOf("DropFileOnNativeStorage", {&T_KEY_DETAIL_ATACHMENT, INFO});
}

T_SALIDA TMTOMDBStoreNativeObject::DropAllFilesOnNativeStorage() const {
    return outcomeOf("DropAllFilesOnNativeStorage", {&T_KEY_DETAIL_ATACHMENT, INFO});
}

QByteArray TMTOMDBStoreNativeObject::GetFileFromNativeStorage() const {
    return resultOf("GetFileFromNativeStorage", {&T_KEY_DETAIL_ATACHMENT, INFO}, {},
                    kTransferPatience)
        .toByteArray();
}

T_SALIDA TMTOMDBStoreNativeObject::send(const QString& operation,
                                        const QByteArray& contents) const {
    return outcomeOf(operation, {&T_KEY_ATACHINFO, DATA}, {{"P_ObjectFileSOAP", contents}});
}

QVariant TMTOMDBStoreNativeObject::resultOf(const QString& operation, const soap::Header& header,
                                            const soap::Values& parameters,
                                            std::chrono::seconds limit) const {
    // The proxy lives for one call, so a change of URL takes effect at the next.
    const soap::Proxy proxy(IMTOMServiceManager, URL, limit);
    return soap::required(proxy.call(operation, parameters, header), operation + "Result");
}

T_SALIDA TMTOMDBStoreNativeObject::outcomeOf(const QString& operation, const soap::Header& header,
                                             const soap::Values& parameters) const try {
    // Parameters are present only when a file is sent, and such a call gets 180 seconds; listing,
    // dropping and the online check get `patience`, 20 by default.
    const auto limit = parameters.isEmpty() ? patience : kTransferPatience;
    const soap::Values outcome = resultOf(operation, header, parameters, limit).toMap();
    return {outcome["CODIGO_SALIDA"].toInt(), outcome["DESCRIPCION_SALIDA"].toString()};
} catch (const std::exception& error) {
    return {T_SALIDA::kNotCompleted, messageOf(error)};
}

}  // namespace pelvar
