/*
 * Runs the server program's commands as a user would and judges them by exit status, output and
 * the database they leave. Settings, passwords and the current day reach the program through
 * environment variables, which therefore have to be set before each run. The results are read
 * through the sqlite3 shell, through a test server, or by logging in to the local server.
 */
#include <QFile>

#include "platform/system/files.h"
#include "platform/system/settings.h"
#include "server/program.h"
#include "server/server_fixture.h"

namespace pelvar::test {
namespace {

// Through the sqlite3 shell, on the database in its default place.
QString shell(const QString& statement) {
    return runProgram("sqlite3", {homePath("pelvar.db"), statement}).output;
}

TEST(Commands, TheDemoHasItsSizeIsAlwaysTheSameAndOverwritesNothing) {
    // A demo that is refused must not leave a database behind, or the next command would find one
    // in its way.
    EXPECT_NE(pelvarServer("demo --employees 6 --rows 5000").status, 0);
    EXPECT_FALSE(QFile::exists(homePath("pelvar.db")));

    ASSERT_EQ(pelvarServer("demo --employees 50 --rows=777").status, 0);
    EXPECT_EQ(shell("SELECT COUNT(*) FROM BI_EMPLE WHERE COD_EMPR = 1"), "50");
    EXPECT_EQ(shell("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 1"), "777");

    // The whole file is kept, so that a single byte changed by a refused command, or by a second
    // demo of the same size, shows.
    const QByteArray file = readFile(homePath("pelvar.db"));
    for (const char* command : {"demo", "init"})
        EXPECT_EQ(pelvarServer(command).output,
                  "La base de datos pelvar.db ya existe y no se sobrescribe.");
    EXPECT_EQ(readFile(homePath("pelvar.db")), file);

    QFile::remove(homePath("pelvar.db"));
    // The same sizes as before, with --rows now written without the equals sign: the file must
    // come out identical.
    pelvarServer("demo --employees 50 --rows 777");
    EXPECT_EQ(readFile(homePath("pelvar.db")), file);
}

// "Añ" is 065 241; each group reversed, 560142; substituted, 459031; and the whole reversed.
TEST(Commands, AnFtpPasswordIsWrittenAsItsColumnHoldsIt) {
    // Each digit becomes its place in this table, counted from zero: 5 stands at place 4 and 0 at
    // place 9, so 560142 gives 459031.
    qputenv("PELVAR_TABLACLAVEFTP", "1234567890");
    qputenv("PELVAR_PASSWORD", "Añ");
    EXPECT_EQ(pelvarServer("secret ftp").output, "130954");
    EXPECT_NE(pelvarServer("secret otra").status, 0);
    // A character beyond Latin-1, a password that would take 102 digits at three a character, and
    // none at all.
    for (const QByteArray& unstorable : {QByteArray("€"), QByteArray(34, 'x'), QByteArray()}) {
        qputenv("PELVAR_PASSWORD", unstorable);
        EXPECT_NE(pelvarServer("secret ftp").status, 0) << unstorable.toStdString();
    }
}

// Made in any year, the demo's rows keep to its calendar: each vacation lies inside it, takes as
// many of its working days as it says and returns on one, and none meets another of the same
// employee. Its known employees keep their distance from the year.
TEST(Commands, TheDemoKeepsToItsCalendarInAnyYear) {
    for (const char* today : {"2026-12-29", "2033-06-15", "2037-06-15"}) {
        // Set before the server is made, since its demo rows are laid out around this day; each
        // year gets a new server.
        qputenv("PELVAR_TODAY", today);
        const int year = QByteArray(today).left(4).toInt();
        const TestServer server;
        // Counts the vacations that break a rule, so 0 means none does. The three conditions are a
        // number of days that differs from the working days between start and end, a return on a
        // day that is not a working one, and an earlier vacation of the employee that ends on or
        // after this one's start. Comparing only with lower SEC_EMPL keeps a row from meeting
        // itself.
        EXPECT_EQ(
            server.scalar(
                "SELECT COUNT(*) FROM NM_ZELVO Z JOIN NM_GPROT G USING (COD_EMPR, COD_GPRO) WHERE"
                " DIA_TOMT <> (SELECT COUNT(*) FROM GN_CALEN C WHERE C.COD_EMPR = Z.COD_EMPR AND"
                " COD_TIPC = CAL_VACA AND IND_LABO = 'S' AND FEC_CALE BETWEEN FEC_DIS1 AND"
                " FEC_DIS2) OR NOT EXISTS (SELECT 1 FROM GN_CALEN C WHERE C.COD_EMPR ="
                " Z.COD_EMPR AND COD_TIPC = CAL_VACA AND IND_LABO = 'S' AND FEC_CALE = FEC_REGR)"
                " OR EXISTS (SELECT 1 FROM NM_ZELVO O WHERE O.COD_EMPR = Z.COD_EMPR AND"
                " O.COD_EMPL = Z.COD_EMPL AND O.SEC_EMPL < Z.SEC_EMPL AND O.FEC_DIS2 >= "
                "Z.FEC_DIS1)"),
            "0")
            << today;
        // Filled twice, with MIN and with MAX, to give the first and last day of the calendar; the
        // first then replaces every %1 of the outer query.
        const QString calendar = "(SELECT %1(FEC_CALE) FROM GN_CALEN)";
        EXPECT_EQ(server.scalar(QString("SELECT COUNT(*) FROM NM_ZELVO WHERE FEC_CAU1 < %1 OR"
                                        " FEC_SOLI < %1 OR FEC_PAGO < %1 OR FEC_REGR > %2")
                                    .arg(calendar.arg("MIN"), calendar.arg("MAX"))),
                  "0")
            << today;
        EXPECT_EQ(server.scalar(QString("SELECT COUNT(*) FROM NM_CONTR WHERE FEC_INGR < %1 OR"
                                        " FEC_VENC > %2")
                                    .arg(calendar.arg("MIN"), calendar.arg("MAX"))),
                  "0")
            << today;
        // For the run set in 2026 this is 2022-03-01.
        EXPECT_EQ(server.scalar("SELECT FEC_INGR FROM NM_CONTR WHERE COD_EMPL = 52100001"),
                  QString("%1-03-01 00:00:00").arg(year - 4));
    }
}

TEST(Commands, TheDemoCalendarHasTheHolidays) {
    const TestServer server;
    // Dates are stored as text, year first, so characters 6 to 10 are the month and day.
    EXPECT_EQ(server
                  .rows("SELECT substr(FEC_CALE, 6, 5) FROM GN_CALEN WHERE COD_EMPR = 1 AND"
                        " COD_TIPC = 1 AND TIP_DIAS = 'F' AND FEC_CALE LIKE '2024%' ORDER BY 1")
                  .join(' '),
              "01-01 01-08 03-25 03-28 03-29 05-01 05-13 06-03 06-10 07-01 07-20 08-07 08-19 10-14 "
              "11-04 11-11 12-08 12-25");
}

TEST(Commands, UserCreatesAnAccountAndLaterChangesOnlyWhatIsNamed) {
    ASSERT_EQ(pelvarServer("init").status, 0);
    shell("INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR) VALUES (7, 'SIETE')");
    // Logs in to company 7 and returns the output that joins company, type and rights: 7, C and
    // SSNSSNNNN read as 7CSSNSSNNNN. A failed login gives "refused" instead, so one comparison
    // covers both.
    const auto rightsWith = [](const char* password) {
        const MethodResult result = logIn(*loadLocalServer("VxNmZelvoBD.dll"), "ANA", password, 7);
        return result.failed() ? Value("refused") : result.out.at(11);
    };
    // No password is set yet, and a new account cannot do without one.
    EXPECT_TRUE(pelvarServer("user ana").output.startsWith("Falta la clave"));

    qputenv("PELVAR_PASSWORD", "contraseña 1");
    pelvarServer("user ana --type c --rights SSNSSNNNN --companies 7 --employee 123");
    EXPECT_EQ(rightsWith("contraseña 1"), "7CSSNSSNNNN");
    // Searches the raw bytes of the file, so the password may not stand in any table as it was
    // typed.
    EXPECT_FALSE(readFile(homePath("pelvar.db")).contains("contraseña"));

    qputenv("PELVAR_PASSWORD", "otra");
    // Another case of the same name reaches the same account. Only the password is given, so type
    // and rights must stay as they were.
    pelvarServer("user ANA");
    EXPECT_EQ(rightsWith("contraseña 1"), "refused");
    EXPECT_EQ(rightsWith("otra"), "7CSSNSSNNNN");

    // An account that exists needs no password: this run changes the type alone, and the last
    // password still works.
    qunsetenv("PELVAR_PASSWORD");
    pelvarServer("user ANA --type A");
    EXPECT_EQ(rightsWith("otra"), "7ASSNSSNNNN");
    // A single row shows that "ana" and "ANA" never became two accounts, and that the employee
    // survived both changes.
    EXPECT_EQ(shell("SELECT COD_USUA, COD_EMPL FROM GN_USUAR"), "ANA|123.0");
}

TEST(Commands, AMistakeIsExplained) {
    const TestServer server;
    for (const auto& [arguments, start] : {
             std::pair{"", "Uso: pelvar-server"},
             {"borrar", "Uso: pelvar-server"},
             {"demo --rows", "Falta el valor de --rows"},
             {"demo --rows muchas", "El valor de --rows"},
             {"user", "Los argumentos de esta orden son"},
             {"user ADMIN --password x", "Opción desconocida: --password"},
             {"user ADMIN --rights SS", "Los permisos son nueve letras"},
             {"user DEMASIADO", "El código de usuario"},
             {"serve --listen a:b", "'a:b' no es una dirección"},
             {"serve --certificate no.pem --key no.pem", "No fue posible leer el certificado"},
         }) {
        const Outcome outcome = pelvarServer(arguments);
        EXPECT_EQ(outcome.status, 1) << arguments;
        // Only the beginning has to match, so the details after it may vary.
        EXPECT_EQ(outcome.output.left(QString(start).size()), start);
    }
}

}  // namespace
}  // namespace pelvar::test
