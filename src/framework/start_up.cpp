#include "framework/start_up.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QUrl>

#include "framework/first_query.h"
#include "framework/master_form.h"
#include "framework/rights.h"
#include "framework/suite_libraries.h"
#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/system/machine.h"
#include "platform/widgets/host_marks.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

struct RespuestaLogin {
    enum Element {
        Engine,
        Database,
        DatabaseServer,
        BlockedMessage,
        Blocked,
        Unused5,
        HasCompanies,
        CompanyCodes,
        CompanyNames,
        ServerVersion,
        ServerDate,
        RightsText,
        Unused12,
        DateFormat,
        Threads,
        Tracing,
    };

    Value operator[](Element element) const {
        return TFrmCliAncestro::ValOfVarArray(values, element);
    }
    QString text(Element element) const { return (*this)[element].toString(); }

    ValueList values;
    bool needsHandOff;
};

void readIdentity(Session& session) {
    session.gStIPLocal = machine::addresses().first();
    session.gStUsuarioWindows = machine::userName();
    session.gStUsuario = session.gStUsuaHost;
    session.gStClave = session.gStClaveHost;
    if (session.gStPermisos.isEmpty())
        return;
    for (const QChar type : {'C', 'D', 'A'}) {
        if (const qsizetype position = session.gStPermisos.indexOf(type); position >= 0) {
            session.gStCodEmpr = session.gStCodEmprHost = session.gStPermisos.left(position);
            session.gStTipoUsuario = type;
            return;
        }
    }
    throw Error("Tipo de Usuario Invalido");
}

void installErrorDisplay(TfrmFormaMaestro& form) {
    setErrorHandler(
        [form = QPointer(&form)](const std::exception& error) { suite::showError(form, error); });
}

HxDCOMConnection::MethodCall loginCall(const Session& session) {
    return {"ProgramLogin",
            {session.gStIdSesion, session.gStUsuario, session.gStClave, session.gStTipoUsuario,
             Value(session.gStCodEmpr).convertedTo(Type::Int32), session.gStCodProg,
             session.gStIPLocal, session.gStProtocolo}};
}

// A refusal leaves the screen as far as it got, marked for the host: the menu asks again.
RespuestaLogin logIn(TfrmFormaMaestro& form) {
    constexpr int kOnlyWithHandOff = 2;
    Session& session = form.session;
    session.connect();
    if (session.gStCodEmpr.trimmed().isEmpty())
        throw ConversionError("'' no es un código de empresa válido");
    const auto [method, in] = loginCall(session);
    MethodResult result = session.DCOMCnction.call(method, in);
    if (result.failed()) {
        form.setProperty(kLogInRefused, true);
        throw Error("Error al iniciar sesión: " + result.error);
    }
    return {std::move(result.out), result.status == kOnlyWithHandOff};
}

// When it is not, the user is told and the host is asked to end.
bool isAdmitted(TfrmFormaMaestro& form, const RespuestaLogin& answer) {
    if (form.session.gStUsuario.isEmpty())
        showError(nullptr, "Pelvar\rNo Existe Usuario de Conexión a Pelvar!!");
    else if (answer[RespuestaLogin::Blocked].toBool())
        showError(nullptr, "Pelvar\r" + answer.text(RespuestaLogin::BlockedMessage),
                  applicationTitle());
    else
        return true;
    // Queued, since the host's event loop may not have started yet.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    return false;
}

// The server and the protocol are those that the connection reached: over the network, the
// application server's address and HTTP or HTTPS; in this process, the database's server.
void showServer(TfrmFormaMaestro& form, const RespuestaLogin& answer) {
    using enum RespuestaLogin::Element;
    Session& session = form.session;
    const bool oracle = session.gStMotor == "ORA";  // whose database name is that of its server
    const QUrl reached(session.DCOMCnction.appServer().address());
    const QString server =
        reached.isEmpty() ? answer.text(oracle ? Database : DatabaseServer) : reached.authority();
    form.findChild<QAction*>("InfoBde")->setText(
        QString("    Motor :%1  Base :%2  Servidor : %3     Protocolo: %4")
            .arg(session.gStMotor, oracle ? QString() : answer.text(Database), server,
                 reached.isEmpty() ? QString("local") : reached.scheme().toUpper()));
    form.PnlStatus->showEngine(session.gStMotor, answer[Tracing].toBool());
    form.gStSvrVersion = answer.text(ServerVersion);
    form.gStSvrDate = answer.text(ServerDate);
}

void applyDateFormat(TfrmFormaMaestro& form, const QString& format) {
    const auto clientDate = formats::parseDate(form.session.gStFechaCliente);
    formats::setShortDate(format);
    form.DBQbe1->FormatoFecha = formats::shortDate();
    if (clientDate)
        form.session.gStFechaCliente = formats::dateTime(*clientDate);
}

void bindMainDataSet(TfrmFormaMaestro& form) {
    DataSet& rows = form.mainDataSet();
    guardMainDataSet(form);
    form.VxDtstLgFrm.user = form.session.gStUsuario;
    form.VxDtstLgFrm.SetDataSet(&rows);
    form.dtsFrm.onDataEvent.add(
        &form, [&](DataEvent, Field*) { form.PnlStatus->Panel4->setNum(rows.rowCount()); });
    form.DBQbe1->Inicializar(form.session.gBoAuditor);
}

void connectNotesButtons(TfrmFormaMaestro& form) {
    for (QToolButton* button : form.findChildren<QToolButton*>()) {
        if (auto* notes = dynamic_cast<TVxNotas*>(button)) {
            notes->Servidor = &form.session.DCOMCnction;
            notes->Usuario = form.session.gStUsuario;
            notes->ownNotesOnly = form.session.gBoAuditor;
            notes->Forma = form.objectName();
            notes->TituloForma = form.TituloForma;
            notes->setToolTip("Notas " + form.TituloForma);
        }
    }
}

}  // namespace

void logInAhead(Session& session, const QString& program) {
    // The values that the start-up will derive, worked out on a copy so that nothing is seen
    // earlier than it would be. Whatever is wrong with them is for the start-up to say.
    Session early(session.prompts);
    early.gStProtocolo = session.gStProtocolo;
    early.gStIdSesion = session.gStIdSesion;
    early.gStServidor = session.gStServidor;
    early.gStUsuaHost = session.gStUsuaHost;
    early.gStClaveHost = session.gStClaveHost;
    early.gStPermisos = session.gStPermisos;
    early.gStCodProg = program;
    try {
        readIdentity(early);
        if (early.gStCodEmpr.trimmed().isEmpty())
            return;
        std::vector<HxDCOMConnection::MethodCall> calls = session.connectingCalls();
        calls.push_back(loginCall(early));
        session.pointConnection();
        session.DCOMCnction.callAhead(std::move(calls));
    } catch (const Error&) {
    }
}

bool startUp(TfrmFormaMaestro& form) {
    using enum RespuestaLogin::Element;
    Session& session = form.session;
    auto lockOut = qScopeGuard([&] { applyRights({}, form); });

    setApplicationTitle(form.TituloForma);
    readIdentity(session);
    if (!session.gStUsuario.isEmpty())
        form.PnlStatus->pnlUsuario->setText(session.gStUsuarioWindows + ':' + session.gStUsuario);
    installErrorDisplay(form);

    // While the password is checked: the style's look of every control and the sizes of the
    // layout, which showing the screen would otherwise work out after the log-in.
    form.ensurePolished();
    if (QLayout* layout = form.layout())
        layout->activate();

    const RespuestaLogin answer = logIn(form);
    form.PnlStatus->pnlPrograma->setText(session.gStCodProg);
    if (!suite::takeHandOff() && answer.needsHandOff)
        throw Error(
            "No ha ejecutado el programa a través del Menú PELVAR QXV o el tiempo de "
            "sesión ha sido superado.");
    if (!isAdmitted(form, answer))
        return false;

    session.gStMotor = answer.text(Engine);
    session.gStPermisos = answer.text(RightsText);
    showServer(form, answer);
    if (!answer[HasCompanies].toBool()) {
        showError(nullptr,
                  "El Usuario \"" + session.gStUsuario +
                      "\" no tiene permisos para la(s) empresa(s) del sistema.",
                  applicationTitle());
        return false;
    }

    applyRights(Rights::read(session.gStPermisos), form);
    form.cmbEmpresa->fill(answer.text(CompanyCodes), answer.text(CompanyNames));
    applyDateFormat(form, answer.text(DateFormat));
    if (!form.dtsFrm.dataSet())
        return false;
    bindMainDataSet(form);
    connectNotesButtons(form);
    form.cmbEmpresa->cmbEmpresaChange();
    lockOut.dismiss();
    guarded([&] { runFirstQuery(form); });  // a bad filter leaves the screen usable
    guarded([&] { form.NotasPelvar->showGlyph(form.NotasPelvar->ExistenNotas()); });
    return true;
}

}  // namespace pelvar
