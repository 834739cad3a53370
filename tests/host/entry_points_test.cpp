/*
 * Drives the library as a host would, through its exported entries, and checks what the user is
 * told, which controls he can use and when the host is asked to end. The loading cases start a
 * module against a fresh test server with chosen host values, read the messages the user received
 * and ask the module which of kWaysIn are usable. A refused start-up must leave none of them, and
 * a good one all of them.
 */
#include <QProcess>

#include "host/host_parameters.h"
#include "platform/system/library.h"
#include "platform/system/settings.h"
#include "support/test_module.h"

namespace pelvar::test {
namespace {

using Text = const char16_t*;

const QStringList kWaysIn = {"DBQbe1", "TBtnFiltro", "SpFiltroFecha", "VxNvgdrFrmInsert", "Texto1"};

struct Hosting : ::testing::Test {
    TestServer server;
    User user;

    // What the user is told by a start-up that must leave him no way to the data.
    QString refusalOf(const HostValues& values) {
        const LoadedModule module(server, values);
        EXPECT_EQ(module.usable(kWaysIn), QStringList());
        return user.takeTexts().join(" + ");
    }

    // Runs the work inside the event loop and reads the loop's result: a request to end the host
    // is an exit code other than 0, while the second timer leaves with 0 when nobody asked. That
    // timer is bound to thisRun, so one still pending when the function returns dies with it and
    // cannot end a later loop.
    static bool hostWasAskedToEnd(const std::function<void()>& work) {
        const QObject thisRun;
        QTimer::singleShot(0, [&] {
            work();
            QTimer::singleShot(0, &thisRun, [] { QCoreApplication::exit(0); });
        });
        return QApplication::exec() != 0;
    }
};

TEST(HostFilter, IsTheLastWordOrPhraseThatBeginsWithAnd) {
    // A quoted phrase counts as one word and loses its quotes and outer spaces, AND matches in
    // either case, and a quote left open runs to the end of the text.
    const std::pair<const char*, const char*> cases[] = {
        {R"(uno " AND a = 1 " dos)", "AND a = 1"}, {"and x", "and"},
        {R"("AND a=1" "and b=2")", "and b=2"},     {"a = 1", ""},
        {R"(uno "AND a = 1)", "AND a = 1"},
    };
    for (const auto& [given, filter] : cases)
        EXPECT_EQ(ExtraerFiltro(given), filter) << given;
}

TEST(Library, ExportsItsThirteenEntriesAndNothingElse) {
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", "-j", moduleDirectory() + "/CNmZelvo.qvtm"});
    ASSERT_TRUE(nm.waitForFinished());
    QStringList symbols = QString(nm.readAll()).split('\n', Qt::SkipEmptyParts);
    symbols.sort();
    EXPECT_EQ(symbols.join(' '),
              "CambiarAltura CambiarTamano CambiarTamanoW PFormCreate ZumLoadDll ZumLoadDllW "
              "ZumUnLoadDll getServerGuidNet getServerGuidNetW getServerNameNet getServerNameNetW "
              "getServerPublicT getServerPublicTW");
}

TEST_F(Hosting, SizeAndIdentityEntries) {
    LoadedModule module(server);
    // The first number is the height and the second the width: 600 and 800 give 582 high and 798
    // wide.
    module.entry<void(int, int)>("CambiarTamano")(600, 800);
    EXPECT_EQ(module.screen->maximumSize(), QSize(798, 582));
    module.entry<void(int)>("CambiarAltura")(700);
    // The width is not a number, so neither value is applied: the height stays 682 from the 700
    // above.
    module.entry<void(Text, Text)>("CambiarTamanoW")(u"500", u"ancho");
    EXPECT_EQ(user.takeTexts(), QStringList("'ancho' no es un valor entero válido"));
    EXPECT_EQ(module.screen->maximumSize(), QSize(798, 682));

    Text name = nullptr;
    module.entry<void(Text*)>("getServerNameNet")(&name);
    EXPECT_EQ(QString::fromUtf16(name), "VxNmZelvoBD.VxNmZelvo");

    module.unload();
    EXPECT_FALSE(module.screen);
    EXPECT_EQ(server.rows("SELECT COD_USUA, COD_PROG FROM GN_SALID"),
              QStringList("ADMIN|VxNmZelvo"));
    // After the unload both calls must still return normally; getting past them is the whole
    // check.
    module.entry<void(int, int)>("CambiarTamano")(600, 800);
    module.unload();
}

TEST_F(Hosting, ASecondLoadKeepsNothingOfTheFirst) {
    {
        LoadedModule first(server, {.user = "AUDITOR", .rights = "2C"});
        EXPECT_EQ(first.text("dbtEmpresa"), "PACÍFICO");
        QWidget* bare = first.entry<QWidget*(WId)>("PFormCreate")(first.screen->winId());
        EXPECT_EQ(bare->objectName(), "frmFormaMaestro");
        delete first.screen;  // as a host does that closes its own window first
    }
    const LoadedModule second(server);
    EXPECT_EQ(second.text("dbtEmpresa"), "MAYORAL");
    EXPECT_EQ(second.usable(kWaysIn), kWaysIn);
    EXPECT_EQ(user.takeTexts(), QStringList());
}

TEST_F(Hosting, AStartUpThatFailsSaysWhyAndLeavesNoWayToTheData) {
    EXPECT_EQ(refusalOf({.password = "otra"}),
              "Error al iniciar sesión: Usuario o clave incorrectos.");
    EXPECT_EQ(refusalOf({.rights = "1X"}), "Tipo de Usuario Invalido");
    EXPECT_EQ(refusalOf({.rights = ""}), "'' no es un código de empresa válido");
    server.execute("DELETE FROM GN_UEMPR WHERE COD_USUA = 'NOMINA'");
    EXPECT_EQ(refusalOf({.user = "NOMINA"}),
              "El Usuario \"NOMINA\" no tiene permisos para la(s) empresa(s) del sistema.");
}

TEST_F(Hosting, ABlockedOrMissingUserEndsTheHost) {
    server.execute("UPDATE GN_ACCES SET IND_BLOQ = 'S' WHERE COD_USUA = 'NOMINA'");
    EXPECT_TRUE(hostWasAskedToEnd([&] {
        EXPECT_EQ(refusalOf({.user = "NOMINA"}),
                  "Pelvar\nEl usuario NOMINA tiene bloqueado el acceso.");
    }));
    EXPECT_TRUE(hostWasAskedToEnd([&] {
        EXPECT_EQ(refusalOf({.user = ""}), "Pelvar\nNo Existe Usuario de Conexión a Pelvar!!");
    }));
    EXPECT_FALSE(hostWasAskedToEnd([&] { LoadedModule{server}; }));
}

TEST_F(Hosting, AHandOffServesOneStartUp) {
    storeSetting("ExigirMenu", "S");
    // With the menu demanded, a start-up needs a hand-off, left here by the library and below in
    // the registry. Each is used up by one load, so the third start-up is refused.
    Library("ZumParams.dll").entry<void(Text)>("SetParams")(u"sesión");
    EXPECT_EQ(LoadedModule(server).usable(kWaysIn), kWaysIn);
    setRegistryValue("CoSymUndoAsq", "HqdPmlU", "sesión");
    EXPECT_EQ(LoadedModule(server).usable(kWaysIn), kWaysIn);
    EXPECT_EQ(refusalOf({}),
              "No ha ejecutado el programa a través del Menú PELVAR QXV o el tiempo "
              "de sesión ha sido superado.");
}

TEST(ServerDown, IsNamedAndTheLoadStillGivesAWindow) {
    TestServer server({Engine::SQLite, Transport::Http});
    server.kill();
    User user;
    const LoadedModule module(server);
    // value(0) yields an empty text when nothing was told, so the check fails instead of reading
    // past the list.
    EXPECT_TRUE(user.takeTexts().value(0).startsWith(
        "HxDCOM DCOMCnction. Non successful connection Server!\n\nComputerName: " +
        server.address()));
    EXPECT_EQ(module.usable(kWaysIn), QStringList());
}

}  // namespace
}  // namespace pelvar::test
