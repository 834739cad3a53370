#include "notes/alert_mail.h"

#include <QFileInfo>

#include "notes/alert_files.h"
#include "platform/net/smtp.h"
#include "platform/system/files.h"
#include "platform/system/library.h"
#include "platform/system/settings.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

// VER_TLSS is not obeyed: all that it can do is hold the connection to an old version of TLS.
SmtpAccount readServer(RemoteServer* server) {
    ClientDataSet company("QryCorreo", server);
    company.openStatement(
        "SELECT SER_CORR,PUE_RTOC,USA_ESSL,\r\nUSA_EXCH,USA_ETLS,USA_GMAI,VER_TLSS\r\n"
        "FROM GN_EMPRE\r\nWHERE EMP_DEFA = 'S'");
    if (company.isEmpty())
        throw Error("No se encontró información para envío de correos en el Maestro de Empresas");
    if (!company.findField("SER_CORR"))
        throw Error("No se encontró campo con parametrización de servidor de correo.");

    SmtpAccount account{.host = company["SER_CORR"].asString().trimmed(),
                        .port = quint16(company["PUE_RTOC"].asInt()),
                        .trustedCertificates = setting("MailCertificate")};
    if (account.host.isEmpty())
        throw Error("No se encontró el Servidor de Correos, Verificar Maestro Empresas");
    if (company["USA_ETLS"].asString() == "S")
        account.logIn = company["USA_GMAI"].asString() == "S" ? SmtpLogIn::None : SmtpLogIn::Sasl;
    return account;
}

QString openPassword(const QString& stored) {
    if (!stored.startsWith('`'))
        return stored;
    const Library functions("ZumGnFunci.dll");
    if (!functions.isLoaded())
        throw Error("No fue posible encontrar la librería de funciones generales de Pelvar QXV.");
    auto* unpack = functions.entry<const char*(const char*)>("FstGn_Desempaquetar");
    auto* decipher = functions.entry<const char16_t*(const char*)>("FStGn_DesencriptaClave");
    if (!unpack || !decipher)
        return stored;
    const QByteArray unpacked = unpack(toWindows1252(stored));
    const char16_t* password = decipher(unpacked.mid(1));
    if (!password)
        throw Error("No fue posible descifrar la clave del buzón. Revise el ajuste ClaveCorreo.");
    return QString::fromUtf16(password);
}

struct Mailbox {
    MailAddress owner;
    QString storedPassword;
};

Mailbox mailboxOf(RemoteServer* server, const QString& user, const QString& columns) {
    ClientDataSet row("QryUsuario", server);
    row.openStatement(
        "SELECT " + columns + " FROM GN_USUAR WHERE UPPER(COD_USUA) = UPPER(:P_COD_USUA)",
        {{"P_COD_USUA", user}});
    const auto text = [&](const char* name) {
        return row.findField(name) ? row[name].asString() : QString();
    };
    return {{text("NOM_USUA").trimmed(), text("USU_MBOX").trimmed()}, text("PAS_MBOX")};
}

QString bodyOf(const NoteSet& note) {
    QString body;
    if (!note["FEC_ALER"].isNull())
        body += "\rFecha: " + note["FEC_ALER"].displayText();
    for (int code = 0; const char* name : kPriorityNames)
        if (note["PRI_ALER"].asString() == QString::number(code++))
            body += QString("\rPrioridad: ") + name;
    body += '\r';
    for (int number = 1; number <= kNoteLines; ++number)
        if (const Field& line = note[NoteSet::lineField(number)]; !line.isNull())
            body += '\r' + QString::number(number) + ": " + line.asString();
    if (!note["LIT_NOTA"].isNull())
        body += "\rTexto: \r" + note["LIT_NOTA"].asString();
    return body + '\r';
}

MailMessage messageFor(const NoteSet& note, const MailAddress& sender,
                       const AttachedFiles& attached) {
    MailMessage message{
        .from = sender,
        .to = mailboxOf(note.remoteServer(), note["USU_ALTE"].asString(), "USU_MBOX").owner.address,
        .subject = note["TEM_NOTA"].asString(),
        .text = bodyOf(note)};
    note.files.forEachRow([&] {
        const QString path = note.files["RUT_FILE"].asString().trimmed();
        const QString name = QFileInfo(path).fileName();
        const bool attaching = attached.contains(path);
        if (attaching)
            message.attachments.push_back({name, readFile(path)});
        message.text += (attaching ? "\rArchivo: " : "\rArchivo (no adjunto): ") + name + '\r' +
                        note.files["DES_FILE"].asString();
    });
    return message;
}

void send(const NoteSet& note, SmtpAccount account, const AttachedFiles& attached) {
    const ScopedCursor waiting;
    const Mailbox sender =
        mailboxOf(note.remoteServer(), note.binding.user, "NOM_USUA, USU_MBOX, PAS_MBOX");
    account.user = sender.owner.address;
    account.password = openPassword(sender.storedPassword);
    if (account.user.isEmpty() && account.password.isEmpty())
        return;

    SmtpClient client(account);
    try {
        client.connect();
    } catch (const Error& error) {
        throw Error("Imposible conectar con el servidor \"" + account.host + "\"\r" +
                    error.message());
    }
    client.send(messageFor(note, sender.owner, attached));
}

}  // namespace

void sendAlertMail(const NoteSet& note, QWidget* form, const QString& screenTitle) {
    const SmtpAccount account = readServer(note.remoteServer());
    const AttachedFiles attached = filesToAttach(note, form, screenTitle);
    try {
        send(note, account, attached);
    } catch (const MailError& error) {
        showError(form, "Error enviando correo electrónico. \r\nMailError: " + error.message(),
                  screenTitle);
    } catch (const std::exception& error) {
        showMessage(form, messageOf(error));
    }
}

}  // namespace pelvar
