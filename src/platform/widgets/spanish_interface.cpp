/*
 * Makes the formats' locale the default and loads Qt's Spanish texts; previousLocale_, built
 * before the constructor's body, keeps the earlier default for the destructor.
 */
#include "platform/widgets/spanish_interface.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "platform/core/formats.h"

namespace pelvar {

SpanishInterface::SpanishInterface() {
    QLocale::setDefault(formats::locale());
    if (translator_.load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator_);
}

SpanishInterface::~SpanishInterface() {
    QLocale::setDefault(previousLocale_);
}

}  // namespace pelvar
