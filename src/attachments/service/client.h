// The client of the document-storage service. The caller fills the header that a call sends.
#pragma once

#include "platform/net/soap.h"

namespace pelvar {

struct T_SALIDA {
    static constexpr int kNotCompleted = -1;

    int CODIGO_SALIDA = 0;
    QString DESCRIPCION_SALIDA;

    bool succeeded() const { return CODIGO_SALIDA == 0; }
};

class TMTOMDBStoreNativeObject {
public:
    explicit TMTOMDBStoreNativeObject(QString address) : URL(std::move(address)) {}

    QString URL;
    std::chrono::seconds patience{20};  // of the calls that carry no file

    soap::Values KEY;   // EMPRESA, GUID
    soap::Values INFO;  // EMPRESA, KEY, CURRENT
    soap::Values DATA;  // EMPRESA, TABLA, PROGRAMA, LLAVE, FILE, TIPO, GUID

    // A call that cannot be completed gives kNotCompleted with the reason.
    T_SALIDA IsServiceOnline() const;
    T_SALIDA ViewListOfAttachments() const;                                 // KEY
    T_SALIDA LoadFileOnNativeStorage(const QByteArray& contents) const;     // DATA
    T_SALIDA MigrateFileOnNativeStorage(const QByteArray& contents) const;  // DATA
    T_SALIDA DropFileOnNativeStorage() const;                               // INFO
    T_SALIDA DropAllFilesOnNativeStorage() const;                           // INFO

    // Sends INFO. It throws, since a failure must not pass for an empty file.
    QByteArray GetFileFromNativeStorage() const;

private:
    QVariant resultOf(const QString& operation, const soap::Header& header,
                      const soap::Values& parameters, std::chrono::seconds limit) const;
    T_SALIDA outcomeOf(const QString& operation, const soap::Header& header = {},
                       const soap::Values& parameters = {}) const;
    T_SALIDA send(const QString& operation, const QByteArray& contents) const;
};

}  // namespace pelvar
