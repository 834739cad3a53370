// pelvar-server secret: prints a password in the form that its column stores.
#include "platform/core/error.h"
#include "platform/system/ftp_password.h"
#include "server/command/commands.h"
#include "server/schema/schema.h"

namespace pelvar::server {
namespace {

QString encodeForFtp(const QString& password) {
    const QString stored = CodificarClave(password);
    if (stored.size() > findColumn(u"FTP_PASS")->size)
        throw Error("La clave es demasiado larga para la columna FTP_PASS.");
    return stored;
}

struct SecretKind {
    const char* name;
    const char* prompt;
    QString (*encode)(const QString&);
};

constexpr SecretKind kKinds[] = {
    {"ftp", "Clave del servidor FTP", &encodeForFtp},
};

}  // namespace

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
