// pelvar-server: creates the database, keeps its users, and serves it to other computers.
#include <cstdlib>

#include "platform/core/error.h"
#include "server/command/commands.h"

namespace pelvar::server {
namespace {

// One entry drives both the help and the parsing: usage() prints the synopsis and run() hands the
// same text to Arguments as its rule.
struct ProgramCommand {
    const char* name;
    const char* synopsis;
    const char* purpose;
    void (*run)(const Arguments&);
};

// An option is accepted only if it stands here as a bracket, its name and a space, as in "[--rows
// N]". Words must come before the first bracket, since the rest is not counted. The entries appear
// in the help in this order.
constexpr ProgramCommand kCommands[] = {
    {"init", "", "Crea una base de datos vacía.", &initCommand},
    {"demo", "[--employees N] [--rows N]", "Crea una base de datos con una empresa de ejemplo.",
     &demoCommand},
    {"user",
     "CÓDIGO [--name NOMBRE] [--type C|D|A] [--rights LETRAS] [--companies 1,2]\n"
     "       [--employee IDENTIFICACIÓN] [--blocked S|N]",
     "Crea un usuario, o cambia su clave y los datos que se indiquen. Tipos: C (según sus\n"
     "      permisos), D (todos los básicos) y A (auditor). Los permisos son nueve letras S o N:\n"
     "      editar, insertar, borrar, consultar, imprimir, actualizar en grupo (por registro y\n"
     "      general) y borrar en grupo (ídem). La empresa 0 significa todas.",
     &userCommand},
    {"secret", "ftp|mail",
     "Escribe una clave como la guarda su columna (GN_PAPLV.FTP_PASS o GN_USUAR.PAS_MBOX).",
     &secretCommand},
    {"serve", "[--listen EQUIPO:PUERTO] [--certificate ARCHIVO] [--key ARCHIVO]",
     "Atiende a los clientes, por omisión en 127.0.0.1:8211. Fuera de este equipo exige TLS.",
     &serveCommand},
};

// The three texts go into one arg() call, which replaces the markers in a single pass, so a
// percent sign within a purpose would stay as it is.
QString usage() {
    QString text = "Uso: pelvar-server ORDEN\n\n";
    for (const ProgramCommand& command : kCommands)
        text += QString("  %1 %2\n      %3\n").arg(command.name, command.synopsis, command.purpose);
    return text +
           "\nLa base de datos es la de PELVAR_DATABASE: un archivo SQLite o una dirección "
           "postgresql://.\nLas claves se toman de PELVAR_PASSWORD o se piden en la terminal.";
}

// A request for help wins wherever it stands, even as the value of an option, and ends in success.
// The same text is thrown as an error when the command is unknown or absent; value(0) is then an
// empty string, which matches no name.
void run(const QStringList& arguments) {
    if (arguments.contains("--help") || arguments.contains("-h"))
        return say(usage());
    for (const ProgramCommand& command : kCommands)
        if (arguments.value(0) == command.name)
            return command.run(Arguments(arguments.mid(1), command.synopsis));
    throw Error(usage());
}

}  // namespace
}  // namespace pelvar::server

// Skips the program's own name, so that the command is argument 0 for run(). The exit status
// follows what guarded() returns.
int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    return pelvar::guarded([&] { pelvar::server::run(arguments); }) ? EXIT_SUCCESS : EXIT_FAILURE;
}
