// Every failure is said, and so is what an action did: the program that did not start or failed,
// the row that was applied, the file that an export wrote.
#include <QLabel>
#include <QScopeGuard>

#include "support/test_exports.h"
#include "support/test_module.h"

namespace pelvar::test {
namespace {

struct Said : ::testing::Test {
    TestServer server;
    User user;

    ~Said() override { EXPECT_EQ(user.takeTexts(), QStringList()); }

    static QString news(const LoadedModule& module) {
        return child<QLabel>(module.screen, "PD")->text().section("   ", 1);
    }
};

// What the program itself wrote, in whatever language, is in the box's details only.
TEST_F(Said, ACalculatorThatIsMissingOrFailsIsReported) {
    const QString failing = scratchPath("calc");
    replaceFile(failing, "echo 'mozilla: not found' >&2\necho 'no display' >&2\nexit 2\n");
    const struct {
        QString program;
        QString said;
        QString details;
    } cases[] = {
        {"/no/existe/calc", "No se encontró una calculadora en este equipo.", ""},
        {"/bin/sh " + failing, "El programa «sh» terminó con el código 2.",
         "mozilla: not found\nno display"},
    };
    const LoadedModule module(server);
    for (const auto& [program, said, details] : cases) {
        qputenv("PELVAR_CALCULADORA", program.toUtf8());
        trigger(module.screen, "zzz1");
        QStringList texts;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            texts << user.takeTexts();
            return !texts.isEmpty();
        }));
        EXPECT_EQ(texts, QStringList(said));
        EXPECT_EQ(user.takeDetails(), details.isEmpty() ? QStringList() : QStringList(details));
    }
    qunsetenv("PELVAR_CALCULADORA");
}

// The database's library speaks English; the user reads why in Spanish, and its words if he asks.
TEST(SaidOfTheDatabase, AnOutageIsSaidInSpanishWithTheLibrarysWordsInTheDetails) {
    const TestServer server({Engine::PostgreSQL, Transport::Http});
    User user;
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    // The server's connections end, and it cannot open others until the test is over.
    const QString name = server.scalar("SELECT current_database()");
    const auto cluster =
        server::openDatabase(qEnvironmentVariable("PELVAR_TEST_POSTGRES") + "/postgres");
    const auto allow = [&](bool allowed) {
        cluster->run(QString("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                         .arg(name, allowed ? "true" : "false"));
    };
    allow(false);
    const auto reopen = qScopeGuard([&] { allow(true); });
    cluster->run("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = $1",
                 {name});
    press(Qt::Key_F, Qt::ControlModifier);  // whose first use reads the saved reports
    EXPECT_EQ(user.takeTexts(),
              QStringList("No fue posible usar la base de datos: no está disponible, o se perdió "
                          "la conexión con ella. Intente de nuevo en unos minutos; si sigue así, "
                          "avise al administrador."));
    const QStringList details = user.takeDetails();
    EXPECT_TRUE(details.size() == 1 && details[0].contains("connection"))  // in its words
        << details.join(" | ").toStdString();
}

TEST_F(Said, TheStatusLineTellsWhichRowWasAppliedAndWhichFileWasWritten) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    fill(module.screen, "DBEaut_mint", "MIA");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(news(module),
              "Se aplicaron los cambios de la programación Sec. Vaca. " +
                  server.scalar("SELECT RMT_VACA FROM NM_ZELVO WHERE COD_EMPL = 52100004") + '.');

    press(Qt::Key_N, Qt::ControlModifier);
    type("52100001\n\n01/09/2025\n\n3000000\n300000\n\n29/08/2025\n");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(news(module),
              "Se aplicó la programación nueva, Sec. Vaca. " +
                  server.scalar("SELECT MAX(RMT_VACA) FROM NM_ZELVO WHERE COD_EMPL = 52100001") +
                  '.');

    const QString path = scratchPath("salida.txt");
    saveAs(user, "Exportar", path);
    trigger(module.screen, "Texto1");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(news(module), "Se exportó el archivo " + path);
}

// The refusal comes when the edit would begin; the keys that follow it are not typed, and not told.
TEST_F(Said, AMovementRefusalIsShownOnceForAnEdit) {
    server.execute("UPDATE GN_USUAR SET COD_EMPL = 52100004 WHERE COD_USUA = 'ADMIN'");
    const QString refusal = "Usuario no tiene permiso para realizar este movimiento.";
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    const QString salary = module.text("DBEult_suel");
    for (const char* edit : {"DBEult_suel", "DBEpro_vari"}) {  // once for each edit begun
        child(module.screen, edit)->setFocus();
        for (const QChar figure : QString("2000000"))  // a box may come between two keys
            press(Qt::Key(figure.unicode()));
        EXPECT_EQ(user.takeTexts(), QStringList(refusal)) << edit;
    }
    EXPECT_EQ(module.text("DBEult_suel"), salary);

    click(module.screen, "SpeedButton1");
    QTableView* grid = module.grid();
    grid->setCurrentIndex(grid->model()->index(0, 11));  // Ultimo Sueldo
    for (const QChar figure : QString("2000000"))
        press(Qt::Key(figure.unicode()));
    EXPECT_EQ(user.takeTexts(), QStringList(refusal)) << "grid";
}

}  // namespace
}  // namespace pelvar::test
