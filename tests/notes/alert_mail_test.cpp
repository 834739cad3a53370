/*
 * Sends alert mails from the notes to a mail server run as a separate program and checks what
 * reached it or what the user was told. startMailServer points the rows of the company and the
 * users at that server, then a test mails a note either directly through send or by saving it in
 * the notes window. The server leaves its findings in a JSON report, which received reads.
 * Settings written to the database last for the whole test, so later steps build on earlier ones.
 */
#include "notes/alert_mail.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "platform/system/files.h"
#include "platform/system/settings.h"
#include "server/program.h"
#include "support/test_module.h"
#include "support/test_session.h"

namespace pelvar::test {
namespace {

struct AlertMail : ::testing::Test {
    const QString certificate = scratchPath("certificado.pem");
    const QString report = scratchPath("correo.json");
    TestServer server;
    User user;
    std::optional<Counterpart> smtp;

    // The mode goes to the mail server as it stands: login:PLAIN,LOGIN names the mechanisms to
    // offer. Calling this again resets both mailboxes and the plain password, so addressTo and
    // sealPassword have to come after it.
    void startMailServer(const QString& mode = "login", bool tls = true) {
        QStringList arguments{report, mode};
        if (tls)
            arguments << certificate << makeCertificate(certificate);
        smtp.emplace("notes/mail_server.py", arguments);
        // This variable names the certificate the program accepts for the connection; without it
        // the server's own one is refused.
        qputenv("PELVAR_MAILCERTIFICATE", tls ? certificate.toUtf8() : "");
        // The blanks around the address must be trimmed off, as the messages show it bare. The
        // comma in the sender's name checks that the From header keeps it as one name.
        server.execute("UPDATE GN_EMPRE SET SER_CORR = ' 127.0.0.1 ', PUE_RTOC = " +
                       smtp->address.section(':', 1) +
                       ";UPDATE GN_USUAR SET NOM_USUA = 'Peña, Ana', USU_MBOX = 'admin@mayoral.co',"
                       " PAS_MBOX = 'contraseña 1' WHERE COD_USUA = 'ADMIN'");
        addressTo("nomina@mayoral.co");
    }

    void addressTo(const QString& list) const {
        server.execute("UPDATE GN_USUAR SET USU_MBOX = '" + list + "' WHERE COD_USUA = 'NOMINA'");
    }

    // Puts a sealed text in place of the plain password: the command reads the password from the
    // environment and prints the sealed form on its last line.
    void sealPassword() const {
        qputenv("PELVAR_PASSWORD", "contraseña 1");
        const QString stored = pelvarServer("secret mail").output.section('\n', -1);
        EXPECT_TRUE(stored.startsWith('`') && !stored.contains("contrase"));
        server.execute("UPDATE GN_USUAR SET PAS_MBOX = '" + stored + "' WHERE COD_USUA = 'ADMIN'");
    }

    // What the user is told.
    QString send(const QString& topic = "Tema") {
        // Without this an earlier mail could pass for the one sent now.
        QFile::remove(report);
        TestSession session(server);
        NoteSet note(session.DCOMCnction, {"ADMIN", "Forma"});
        note.openNotes(visibleNotes(note.binding));
        // The note is filled but never posted: sendAlertMail works from the row being edited.
        // ADMIN sends it, and NOMINA's mailbox gives the recipients.
        note.append();
        note["TEM_NOTA"].set(topic);
        note["USU_ALTE"].set("NOMINA");
        // A failure can be thrown or shown in a message, so both are returned together. An empty
        // result only means that nothing was told, not that a mail went out.
        const QString thrown = errorOf([&] { sendAlertMail(note, nullptr, "Forma"); });
        return thrown + user.takeTexts().join('|');
    }

    // Through the notes window of the screen; returns what the user is told.
    QString saveAlertInForm(const QString& topic) {
        const LoadedModule module(server);
        user.onDialog("FrmNotas", [&](QWidget* form) {
            fillAlert(form, topic);
            click(form, "DBNvgNotasPost");
        });
        click(module.screen, "NotasPelvar");
        return user.takeTexts().join('|');
    }

    QByteArrayList responses() const {
        QByteArrayList list;
        for (const QJsonValue response : received("responses").toArray())
            list << QByteArray::fromHex(response.toString().toLatin1());
        return list;
    }

    // With no report, whatever is asked for gives (nada); in a report, a name it lacks reads as an
    // empty text. That tells a mail sent without a log-in from no mail at all.
    QJsonValue received(const char* what) const {
        return QFile::exists(report) ? QJsonDocument::fromJson(readFile(report))[what] : "(nada)";
    }

    static void fillAlert(QWidget* form, const QString& topic) {
        click(form, "DBNvgNotasInsert");
        fill(form, "DBETEM_NOTA", topic);
        click(form, "DBChkALE_NOTA");
        click(form, "DBChkCOR_ALER");
        fill(form, "DBEFEC_ALER", "15/03/2027\t");
    }
};

TEST_F(AlertMail, AnAlertSavedInTheFormArrivesWithItsTextAndFiles) {
    startMailServer();
    sealPassword();
    addressTo("\"Ruiz, Luz\" <nomina@mayoral.co>; jefe@mayoral.co");
    QByteArray bytes;
    // Since 7 is odd, i * 7 runs through all 256 byte values in every 256 steps, so zeros and line
    // ends occur throughout the file.
    for (int i = 0; i < 200'000; ++i)
        bytes += char(i * 7);
    replaceFile(scratchPath("año 2027.pdf"), bytes);
    // A line with a single dot ends a message in SMTP, and mail has its own line ends, so the file
    // must come through both unchanged.
    replaceFile(scratchPath("b.txt"), "uno\n.\r\ndos");

    const LoadedModule module(server);
    user.onDialog("FrmNotas", [&](QWidget* form) {
        fillAlert(form, "Vacaciones de Muñoz: revisión del período ñandú");
        // Two tabs skip the second line, which the mail then leaves out while the third keeps its
        // number.
        fill(form, "DBEDES_NOT1", "Línea uno\t\tLínea tres");
        auto* alternate = child<QComboBox>(form, "DBLCUsuAlte");
        alternate->setCurrentIndex(alternate->findData("NOMINA"));
        // Setting the index in code does not emit activated, which Qt keeps for the user's own
        // choice.
        emit alternate->activated(alternate->currentIndex());
        child<QPlainTextEdit>(form, "DBMLIT_NOTA")->setPlainText("Primero\n.\nÚltimo");
        child<QTabWidget>(form, "PgCNotas")->setCurrentIndex(2);
        click(form, "DBNvgArchivosInsert");
        child(form, "DBGrdArchivos")->setFocus();
        type("Carta\t" + scratchPath("año 2027.pdf") + "\tLista\t" + scratchPath("b.txt"));
        click(form, "DBNvgNotasPost");
    });
    click(module.screen, "NotasPelvar");

    EXPECT_EQ(user.takeTexts(), QStringList());
    EXPECT_EQ(received("tls").toString(), "TLSv1.3");
    EXPECT_EQ(received("login").toString(), "PLAIN");
    EXPECT_EQ(received("envelope").toString(),
              "admin@mayoral.co nomina@mayoral.co jefe@mayoral.co");
    EXPECT_EQ(received("from").toString(), "Peña, Ana|admin@mayoral.co");
    EXPECT_EQ(received("subject").toString(), "Vacaciones de Muñoz: revisión del período ñandú");
    EXPECT_EQ(received("text").toString(),
              "\nFecha: 15/03/2027\nPrioridad: Media\n\n1: Línea uno\n3: Línea tres\nTexto: \n"
              "Primero\n.\nÚltimo\n\nArchivo: año 2027.pdf\nCarta\nArchivo: b.txt\nLista");
    const QJsonValue files = received("files");
    EXPECT_EQ(QByteArray::fromHex(files["año 2027.pdf"].toString().toLatin1()), bytes);
    EXPECT_EQ(QByteArray::fromHex(files["b.txt"].toString().toLatin1()), "uno\n.\r\ndos");
}

// NOMINA wrote down a path of her own, which names a file on ADMIN's machine as well.
TEST_F(AlertMail, AFileThatAnotherUserNamedIsSentOnlyWhenTheSenderAgrees) {
    startMailServer();
    const QString path = scratchPath("nómina de gerencia.pdf");
    replaceFile(path, "reservado");
    // The note goes straight into the tables with NOMINA as its author and kind G, so that ADMIN
    // sees it in his window without having added its file.
    server.execute(
        "INSERT INTO GN_NOTAS (FOR_NOTA, RMT_NOTA, ALE_NOTA, TIP_ALER, FEC_ALER, CUM_ALER, "
        "TEM_NOTA, PRI_ALER, COR_ALER, USU_NOTA, USU_ALTE, FEC_NOTA, ACT_USUA, ACT_HORA, ACT_ESTA) "
        "VALUES ('FrmNmZelvo', 1, 'S', 'G', '2027-03-15 00:00:00', 'N', 'Revisar', '1', 'S', "
        "'NOMINA', 'NOMINA', '2027-03-01 00:00:00', 'NOMINA', '2027-03-01 00:00:00', 'A');"
        "INSERT INTO GN_NFILE (FOR_NOTA, RMT_NOTA, RUT_FILE, DES_FILE, ACT_USUA, ACT_HORA, "
        "ACT_ESTA) VALUES ('FrmNmZelvo', 1, '" +
        path + "', 'Soporte', 'NOMINA', '2027-03-01 00:00:00', 'A')");
    const QString question =
        "La nota tiene archivos que usted no agregó en este equipo:\n\n" + path +
        "\n\n¿Desea enviarlos adjuntos en el correo? Si responde No, el correo solo llevará sus "
        "nombres.";

    const LoadedModule module(server);
    // No comes before Yes on the same note, and the question must appear on both savings. The mail
    // names the file either way and attaches it only after Yes.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        user.answer = answer;
        user.onDialog("FrmNotas", [&](QWidget* form) {
            click(form, "DBChkCUM_ALER");
            click(form, "DBNvgNotasPost");
        });
        click(module.screen, "NotasPelvar");
        EXPECT_EQ(user.takeTexts(), QStringList(question));
        EXPECT_TRUE(received("text").toString().endsWith(
            (answer == QMessageBox::Yes ? "\nArchivo: " : "\nArchivo (no adjunto): ") +
            QFileInfo(path).fileName() + "\nSoporte"))
            << received("text").toString().toStdString();
        const QJsonObject files = received("files").toObject();
        EXPECT_EQ(files.keys(), answer == QMessageBox::Yes ? QStringList(QFileInfo(path).fileName())
                                                           : QStringList());
        QFile::remove(report);
    }
}

TEST_F(AlertMail, AnUntrustedCertificateIsRefusedAndTheNoteStaysSaved) {
    startMailServer();
    qunsetenv("PELVAR_MAILCERTIFICATE");
    EXPECT_EQ(saveAlertInForm("Urgente"),
              "Imposible conectar con el servidor \"127.0.0.1\"\nFalló la comunicación con "
              "127.0.0.1: su certificado no es de confianza.");
    EXPECT_EQ(received("subject").toString(), "(nada)");
    // The note is stored before the mail is tried, so a failed sending leaves it in place with
    // COR_ALER still S.
    EXPECT_EQ(server.scalar("SELECT TEM_NOTA, COR_ALER FROM GN_NOTAS"), "Urgente|S");
}

// A server without STARTTLS that would take the password in the clear gets none, whichever branch
// of the log-in the company chose.
TEST_F(AlertMail, WithoutTlsNoPasswordIsSentAndTheNoteStaysSaved) {
    startMailServer("login", false);
    for (const char* tls : {"N", "S"}) {
        server.execute(QString("DELETE FROM GN_NOTAS;UPDATE GN_EMPRE SET USA_GMAI = 'N', "
                               "USA_ETLS = '") +
                       tls + "'");
        EXPECT_EQ(saveAlertInForm("Sin cifrar"),
                  "Imposible conectar con el servidor \"127.0.0.1\"\nFalló la comunicación con "
                  "127.0.0.1: no ofrece una conexión cifrada, y sin ella no se le envía la clave.")
            << tls;
        EXPECT_EQ(received("login").toString(), "(nada)");
        EXPECT_EQ(server.scalar("SELECT TEM_NOTA, COR_ALER FROM GN_NOTAS"), "Sin cifrar|S");
    }
}

TEST_F(AlertMail, TheCompanyChoosesTheLogInButCannotHoldBackTls) {
    startMailServer("open");
    // The settings add up: the third row turns USA_GMAI back on while USA_ETLS stays S from the
    // second, and VER_TLSS = 1 then means no log-in.
    for (const auto& [settings, login] : {std::pair{"USA_ETLS = 'N', USA_GMAI = 'S'", "PLAIN"},
                                          {"USA_ETLS = 'S', USA_GMAI = 'N'", "CRAM-MD5"},
                                          {"USA_GMAI = 'S', VER_TLSS = 1", ""}}) {
        server.execute(QString("UPDATE GN_EMPRE SET ") + settings);
        EXPECT_EQ(send(), "") << settings;
        EXPECT_EQ(received("login").toString(), login);
        EXPECT_EQ(received("tls").toString(), "TLSv1.3");
    }
    // The company's row keeps the last settings, so there is no log-in here and no password to
    // protect; such a mail may go without TLS.
    startMailServer("open", false);
    EXPECT_EQ(send(), "");
    EXPECT_EQ(received("tls").toString(), "");
}

// The responses come from the RFCs' formulas, worked out apart with Python's hmac and hashlib (and
// an MD4 of its own, since OpenSSL has none); the server checks them too. DIGEST-MD5 is random.
TEST_F(AlertMail, EachMechanismLogsInOverTlsWithTheResponsesItOwes) {
    // Lengths are given where a text holds zero bytes, which would otherwise cut it short. For
    // PLAIN that is 1, then 16 for the address, 1, and 13 for the password, whose ñ takes two
    // bytes: 31.
    const std::pair<const char*, QByteArrayList> cases[] = {
        {"CRAM-MD5", {"admin@mayoral.co a18f0465644e26c5b63da48515fc3931"}},
        {"CRAM-SHA1", {"admin@mayoral.co d115a52c130f9ce5b92dbfdab72491253ef5c473"}},
        {"DIGEST-MD5", {}},
        {"OTP", {QByteArray("\0admin@mayoral.co", 17), "hex:2d4bc3e4f0ff77ac"}},
        {"PLAIN", {QByteArray("\0admin@mayoral.co\0contraseña 1", 31)}},
        {"SKEY", {"admin@mayoral.co", QByteArray::fromHex("5ddf9ffa2f217a2c")}},
        {"LOGIN", {"admin@mayoral.co", "contraseña 1"}},
        {"ANONYMOUS", {"admin@mayoral.co"}},
    };
    for (const auto& [mechanism, owed] : cases) {
        startMailServer(QString("login:") + mechanism);
        server.execute("UPDATE GN_EMPRE SET USA_ETLS = 'S', USA_GMAI = 'N', VER_TLSS = NULL");
        EXPECT_EQ(send(), "") << mechanism;
        EXPECT_EQ(received("login").toString(), mechanism);
        EXPECT_EQ(received("tls").toString(), "TLSv1.3") << mechanism;
        if (!owed.isEmpty())
            EXPECT_EQ(responses(), owed) << mechanism;
        else
            EXPECT_EQ(responses().size(), 2) << "the answer to the server's proof";
    }
}

TEST_F(AlertMail, TheFirstMechanismInOrderThatTheServerOffersIsUsed) {
    const QString none =
        "Imposible conectar con el servidor \"127.0.0.1\"\nFalló la comunicación "
        "con 127.0.0.1: no admite ninguna de las formas de identificarse que "
        "conoce este programa (CRAM-MD5).";
    // The server offers its mechanisms in the reverse of the program's order, so taking the first
    // one offered would fail. Each S row drops the one used before: without CRAM-MD5 comes
    // CRAM-SHA1, and so on to LOGIN. With N only PLAIN and LOGIN are used, so CRAM-MD5 alone ends
    // in the refusal. Rows without told expect no message.
    const struct {
        const char *tls, *offered, *used;
        QString told;
    } cases[] = {
        {"S", "ANONYMOUS,LOGIN,SKEY,PLAIN,OTP,DIGEST-MD5,CRAM-SHA1,CRAM-MD5", "CRAM-MD5"},
        {"S", "ANONYMOUS,LOGIN,SKEY,PLAIN,OTP,DIGEST-MD5,CRAM-SHA1", "CRAM-SHA1"},
        {"S", "ANONYMOUS,LOGIN,SKEY,PLAIN,OTP,DIGEST-MD5", "DIGEST-MD5"},
        {"S", "ANONYMOUS,LOGIN,SKEY,PLAIN,OTP", "OTP"},
        {"S", "ANONYMOUS,LOGIN,SKEY,PLAIN", "PLAIN"},
        {"S", "ANONYMOUS,LOGIN,SKEY", "SKEY"},
        {"S", "ANONYMOUS,LOGIN", "LOGIN"},
        {"N", "ANONYMOUS,LOGIN,SKEY,PLAIN,OTP,DIGEST-MD5,CRAM-SHA1,CRAM-MD5", "PLAIN"},
        {"N", "ANONYMOUS,LOGIN,CRAM-MD5", "LOGIN"},
        {"N", "CRAM-MD5", "(nada)", none},
    };
    for (const auto& [tls, offered, used, told] : cases) {
        startMailServer(QString("login:") + offered);
        server.execute(QString("UPDATE GN_EMPRE SET USA_GMAI = 'N', USA_ETLS = '") + tls + "'");
        EXPECT_EQ(send(), told) << offered;
        EXPECT_EQ(received("login").toString(), used) << offered;
    }
}

TEST_F(AlertMail, ALineBreakAddsNoHeader) {
    startMailServer();
    // The line break turns into one blank, so the text after it stays inside the subject.
    EXPECT_EQ(send("Hola\r\nBcc: espia@otro.co"), "");
    EXPECT_EQ(received("subject").toString(), "Hola Bcc: espia@otro.co");
    EXPECT_FALSE(received("headers").toString().contains("Bcc"));

    // In an address a line break is refused instead of replaced, and no mail goes out.
    addressTo("nomina@mayoral.co\r\nBcc: espia@otro.co");
    EXPECT_TRUE(send().endsWith("no es válida."));
    EXPECT_EQ(received("subject").toString(), "(nada)");
}

TEST_F(AlertMail, EachFailureIsToldAndNothingIsSent) {
    startMailServer();
    const QString notSent = "Error enviando correo electrónico. \nMailError: ";
    // Each change stays, so they go from the last step of a sending to the first.
    const std::pair<const char*, QString> cases[] = {
        {"GN_USUAR SET USU_MBOX = 'nadie@mayoral.co' WHERE COD_USUA = 'NOMINA'",
         notSent + "El servidor rechazó el mensaje (respuesta 550)."},
        {"GN_USUAR SET USU_MBOX = NULL WHERE COD_USUA = 'NOMINA'",
         notSent + "El mensaje no tiene destinatario."},
        {"GN_USUAR SET PAS_MBOX = 'otra'",
         "Imposible conectar con el servidor \"127.0.0.1\"\nFalló la comunicación con 127.0.0.1: "
         "rechazó el usuario o la clave."},
        {"GN_USUAR SET PAS_MBOX = NULL, USU_MBOX = NULL", ""},
        {"GN_EMPRE SET SER_CORR = ' '",
         "No se encontró el Servidor de Correos, Verificar Maestro Empresas"},
        {"GN_EMPRE SET EMP_DEFA = 'N'",
         "No se encontró información para envío de correos en el Maestro de Empresas"},
    };
    // Each change stops the sending at an earlier step than the one before. Where nobody has a
    // mailbox or password left, nothing is sent and nothing is told.
    for (const auto& [change, told] : cases) {
        server.execute(QString("UPDATE ") + change);
        EXPECT_EQ(send(), told);
        EXPECT_EQ(received("subject").toString(), "(nada)");
    }
}

TEST_F(AlertMail, ASealedPasswordOpensOnlyWithItsKey) {
    startMailServer();
    sealPassword();
    // The key changes after the sealing, so the stored text no longer opens and the sending stops
    // with a message.
    storeSetting("ClaveCorreo", "otra");
    EXPECT_EQ(send(), "No fue posible descifrar la clave del buzón. Revise el ajuste ClaveCorreo.");
}

}  // namespace
}  // namespace pelvar::test
