// A session logged in on a test server, whose prompts are recorded and answered by the test.
#pragma once

#include "data/session.h"
#include "support/test_server.h"

namespace pelvar::test {

class ScriptedPrompts : public UserPrompts {
public:
    QStringList texts;  // everything shown or asked, in order
    bool answer = true;
    ReconcileAction reconcileAction = ReconcileAction::Abort;

    void showMessage(const QString& text) override { texts << text; }
    void inform(const QString& text) override { texts << text; }
    void warn(const QString&, const QString& text) override { texts << text; }
    void showError(const QString& text) override { texts << text; }
    bool confirm(const QString& question) override {
        texts << question;
        return answer;
    }
    ReconcileAction reconcile(const ReconcileError& error) override {
        texts << error.message;
        return reconcileAction;
    }
};

struct OwnPrompts {
    ScriptedPrompts script;
};

// With every right, as the start-up leaves a user of type D.
struct TestSession : OwnPrompts, Session {
    explicit TestSession(const TestServer& server, const QString& user = "ADMIN", int company = 1)
        : Session(script) {
        gStProtocolo = server.protocol();
        gStServidor = server.address();
        gStCodProg = "VxNmZelvo";
        gStUsuario = user;
        gStClave = TestServer::kPassword;
        gStTipoUsuario = "D";
        gStCodEmpr = gStCodEmprHost = QString::number(company);
        gSmEmpresaActual = company;
        gStPermBorrar = gStPermEditar = gStPermInsertar = gStPermConsultar = gStPermImprimir = "S";
        connect();
        const MethodResult login = DCOMCnction.call(
            "ProgramLogin",
            {"", user, gStClave, gStTipoUsuario, company, gStCodProg, "127.0.0.1", gStProtocolo});
        if (login.failed())
            throw Error(login.error);
        gStMotor = login.out.at(0).toString();
    }
};

}  // namespace pelvar::test
