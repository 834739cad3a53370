// The client of the suite's translation web service.
#pragma once

#include "platform/net/soap.h"

namespace pelvar {

soap::Proxy GetIVxWsQintl(const QString& address);

// Each operation returns 0 on success, and throws nothing: a failure is 1, with its text.
class TQINTLClientObject {
public:
    QString URL;  // when empty, the service on this computer

    // From a language code and a program code, the program's translations as one JSON text.
    int Especificacion(const QVariantList& pDataIN, QVariantList& pDataOUT,
                       QString& pStError) const;
    int Diccionario(const QVariantList& pDataIN, QVariantList& pDataOUT, QString& pStError) const;
    int Traducir(const QVariantList& pDataIN, QVariantList& pDataOUT, QString& pStError) const;

private:
    int exchangeLists(const QString& operation, const QVariantList& in, QVariantList& out,
                      QString& error) const;
};

}  // namespace pelvar
