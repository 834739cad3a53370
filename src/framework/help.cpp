#include "framework/help.h"

#include <QDir>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/system/desktop.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/settings.h"

namespace pelvar {
namespace {

constexpr char kNotFound[] = "No fue posible localizar el archivo de ayuda seleccionado";

QString helpFolder() {
    const QString server = IniFile(homePath("Version/help.ini")).value("AYUDAS", "ServidorWeb");
    return server.isEmpty() ? homePath("Ayuda") : server + "/Ayudas";
}

void writeErrorPage() {
    const QStringList lines = {
        "<html>",
        "<head>",
        "<title>Pelvar</title>",
        "</head>",
        "<body bgcolor=\"#cbdbea\">",
        QString("<p><b><font face=\"Arial\" size=\"3\">%1</font></b></p>").arg(kNotFound),
        "<p><font face=\"Arial\" size=\"2\"></font></p>",
        "</body>",
        "</html>",
    };
    QDir().mkpath(homePath("vxdblocal"));
    replaceFile(homePath("vxdblocal/errayuda.html"), toWindows1252(lines.join("\r\n") + "\r\n"));
}

}  // namespace

void openHelp(Session& session) {
    ClientDataSet program("CdsTemporal", &session.DCOMCnction);
    program.openStatement(" select * from gn_progr  where upper (cod_prog) = upper(:P_COD_PROG) ",
                          {{"P_COD_PROG", session.gStCodProg}});
    const QString page = program["rtf_help"].asString().trimmed();
    if (page.isEmpty()) {
        writeErrorPage();
        return session.prompts.inform(kNotFound);
    }
    const QString address = helpFolder() + '/' + page;
    if ((!address.contains("://") && !QFile::exists(address)) ||
        !desktop::start(desktop::Program::Opener, {address}))
        session.prompts.inform(kNotFound + (":\r" + address));
}

void openCalculator() {
    if (!desktop::start(desktop::Program::Calculator))
        throw Error("No se encontró una calculadora en este equipo.");
}

}  // namespace pelvar
