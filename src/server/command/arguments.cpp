/*
 * Sorts the arguments of a command into words and options, using the synopsis as the grammar. The
 * constructor throws at the first thing that does not fit, which leaves count() just the number
 * itself to test. askPassword() is independent of that and hands an empty answer back to its
 * caller to judge.
 */
#include "server/command/arguments.h"

#include <unistd.h>

#include "platform/core/error.h"

namespace pelvar::server {
namespace {

// getpass() reuses a static buffer, so its text is copied out before a second prompt can overwrite
// it.
QString readUnseen(const QString& prompt) {
    return QString::fromUtf8(getpass(prompt.toUtf8().constData()));
}

}  // namespace

Arguments::Arguments(const QStringList& given, const QString& synopsis) {
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (!given[i].startsWith("--")) {
            words_ << given[i];
            continue;
        }
        const QString name = given[i].section('=', 0, 0);
        // The bracket and the space demand a whole name: --na is not found in "[--name NOMBRE]".
        if (!synopsis.contains('[' + name + ' '))
            throw Error("Opción desconocida: " + name);
        if (name == given[i] && i + 1 == given.size())
            throw Error("Falta el valor de " + name);
        // "--name ANA" takes the next argument, whatever it starts with; "--name=A=B" gives "A=B",
        // and "--name=" an empty value.
        options_[name.mid(2)] = name == given[i] ? given[++i] : given[i].section('=', 1);
    }
    // What precedes the first bracket is counted: "CÓDIGO [--name NOMBRE]" asks for one word, an
    // empty synopsis for none.
    if (words_.size() != synopsis.section('[', 0, 0).split(' ', Qt::SkipEmptyParts).size())
        throw Error(synopsis.isEmpty() ? "Esta orden no lleva argumentos."
                                       : "Los argumentos de esta orden son: " + synopsis);
}

std::optional<QString> Arguments::option(const QString& name) const {
    return options_.contains(name) ? std::optional(options_[name]) : std::nullopt;
}

int Arguments::count(const QString& name, int fallback) const {
    bool valid = true;
    const int number = options_.contains(name) ? options_[name].toInt(&valid) : fallback;
    if (!valid || number < 0)
        throw Error("El valor de --" + name + " debe ser un número entero.");
    return number;
}

QString askPassword(const QString& prompt) {
    const QString given = qEnvironmentVariable("PELVAR_PASSWORD");
    if (!given.isEmpty() || !isatty(STDIN_FILENO))
        return given;
    const QString typed = readUnseen(prompt + ": ");
    if (!typed.isEmpty() && typed != readUnseen("Repítala: "))
        throw Error("Las dos claves no coinciden.");
    return typed;
}

}  // namespace pelvar::server
