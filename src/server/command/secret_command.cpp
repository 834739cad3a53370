// pelvar-server secret: prints a password in the form that its column stores.
#include "platform/core/error.h"
#include "platform/secrets/mailbox_password.h"
#include "platform/system/ftp_password.h"
#include "platform/system/settings.h"
#include "server/command/commands.h"
#include "server/schema/schema.h"

namespace pelvar::server {
namespace {

// The limit applies to the encoded text, which is what the column has to hold, and not to the
// password as typed.
QString encodeForFtp(const QString& password) {
    const QString stored = CodificarClave(password);
    if (stored.size() > findColumn(u"FTP_PASS")->size)
        throw Error("La clave es demasiado larga para la columna FTP_PASS.");
    return stored;
}

QString sealForMailbox(const QString& password) {
    // The key is made once and stored before it is used; later runs find it and seal with the same
    // one.
    if (setting(mailbox::kKeySetting).isEmpty()) {
        storeSetting(mailbox::kKeySetting, mailbox::randomKey());
        const QString notice =
            QString("Se creó el ajuste %1 en %2. Cópielo a los equipos que envían correo.\n")
                .arg(mailbox::kKeySetting, settingsPath());
        // The notice goes to stderr so that stdout carries nothing but the sealed password, even
        // when it is redirected.
        std::fputs(notice.toUtf8().constData(), stderr);
    }
    return mailbox::seal(password, setting(mailbox::kKeySetting));
}

struct SecretKind {
    const char* name;
    const char* prompt;
    QString (*encode)(const QString&);
};

// The names are those that the synopsis of the command offers as "ftp|mail"; a new kind needs an
// entry in both places.
constexpr SecretKind kKinds[] = {
    {"ftp", "Clave del servidor FTP", &encodeForFtp},
    {"mail", "Clave del buzón", &sealForMailbox},
};

}  // namespace

// The kind is settled before the password is asked for, so a mistyped one costs no typing. An
// empty password is refused here, whereas demoCommand() accepts it.
void secretCommand(const Arguments& arguments) {
    const auto kind = std::ranges::find(kKinds, arguments.word(0), &SecretKind::name);
    if (kind == std::end(kKinds))
        throw Error("No se conoce la clase de clave " + arguments.word(0) + '.');
    const QString password = askPassword(kind->prompt);
    if (password.isEmpty())
        throw Error("Falta la clave.");
    say(kind->encode(password));
}

}  // namespace pelvar::server
