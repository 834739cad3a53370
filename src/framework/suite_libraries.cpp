#include "framework/suite_libraries.h"

#include <system_error>

#include "platform/core/error.h"
#include "platform/system/library.h"
#include "platform/system/settings.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar::suite {
namespace {

using Text = const char16_t*;

struct SuiteLibrary {
    const char* file;
    const char* purpose;  // as the message calls it

    template <class... Args>
    void call(const char* entryName, Args... args) const {
        const Library library(file);
        if (!library.isLoaded())
            throw Error(
                QString("No se ha sido posible cargar la librería %1: %2.").arg(purpose, file));
        if (auto* entry = library.entry<void(Args...)>(entryName))
            entry(args...);
    }
};

constexpr SuiteLibrary kErrors{"ZumError.dll", "de Errores"};
constexpr SuiteLibrary kReports{"ZumManRepo.dll", "de Reportes"};
constexpr SuiteLibrary kGraphs{"VovoVaravev.dll", "Gráficos"};
constexpr SuiteLibrary kMail{"ZumCorreo.dll", "de Correos"};

// None for a window not shown yet: asking for its handle would make it then, before its layout,
// and X would leave unpainted what a later switch of its pages uncovers.
WId handleOf(QWidget& form) {
    QWidget* window = form.window();
    return window->isVisible() ? window->winId() : 0;
}

char16_t kindOf(const std::exception& error) {
    if (dynamic_cast<const std::system_error*>(&error))
        return u'R';
    if (dynamic_cast<const DatabaseError*>(&error))
        return u'D';
    return dynamic_cast<const ConversionError*>(&error) ? u'C' : u'X';
}

bool takeLibraryHandOff() {
    const Library parameters("ZumParams.dll");
    auto* getParams = parameters.entry<void(Text*)>("GetParams");
    auto* setParams = parameters.entry<void(Text)>("SetParams");
    if (!getParams || !setParams)
        return false;
    Text left = nullptr;
    getParams(&left);
    const bool given = left && *left;
    setParams(u"");
    return given;
}

bool takeRegistryHandOff() {
    const bool given = !registryValue("CoSymUndoAsq", "HqdPmlU").isEmpty();
    if (given)
        setRegistryValue("CoSymUndoAsq", "HqdPmlU", {});
    return given;
}

}  // namespace

bool takeHandOff() {
    const bool fromLibrary = takeLibraryHandOff();
    return takeRegistryHandOff() || fromLibrary;
}

void showError(QWidget* form, const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error))
        throw Error("Memoria insuficiente.");
    try {
        kErrors.call("PGnMostrarError", form ? handleOf(*form) : 0, wide(applicationTitle()),
                     kindOf(error), 0, &error);
    } catch (const Error& missing) {  // the user must still learn what was refused
        throw Error(missing.message() + "\r\r" + messageOf(error));
    }
}

void MostrarPantalla() {
    kReports.call("MostrarPantalla");
}

void FGenerarCorreo(QWidget& form, Session& session, const ClientDataSet& rows) {
    kMail.call("FGenerarCorreo", handleOf(form), &session.DCOMCnction, wide(session.gStCodProg),
               wide(session.gStUsuario), wide(session.gStClave), wide(rows.commandText()));
}

void FGenerarGrafica(QWidget& form, Session& session, DataSet& rows) {
    kGraphs.call("FGenerarGrafica", handleOf(form), &session.DCOMCnction, &rows,
                 wide(session.gStCodProg), wide(session.gStUsuario));
}

void FEditarGraficaDinamica(QWidget& form, Session& session) {
    kGraphs.call("FEditarGraficaDinamica", handleOf(form), &session.DCOMCnction,
                 wide(session.gStCodProg));
}

void FEliminarGraficaDinamica(QWidget& form, Session& session) {
    kGraphs.call("FEliminarGraficaDinamica", handleOf(form), &session.DCOMCnction,
                 wide(session.gStCodProg));
}

void FAbrirGraficaDinamica(QWidget& form, Session& session, int number, DataSet& rows) {
    kGraphs.call("FAbrirGraficaDinamica", handleOf(form), &session.DCOMCnction, qint16(number),
                 wide(session.gStCodProg), &rows);
}

}  // namespace pelvar::suite
