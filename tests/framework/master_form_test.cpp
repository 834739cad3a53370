/*
 * Opens the module's screen on a test server and works it through its buttons, menus and keys,
 * then looks at the controls, the rows and the messages shown. A test prepares the database first,
 * because a module takes rights, companies and formats from it, and then loads the module with
 * what the host would pass: user, rights, filter, folder. Message texts are taken from the
 * scripted user, so an unexpected box fails the next comparison.
 */
#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include "framework/ancestor_form.h"
#include "framework/rights.h"
#include "framework/suite_libraries.h"
#include "platform/system/files.h"
#include "platform/system/settings.h"
#include "support/test_module.h"
#include "support/test_session.h"

namespace pelvar::test {
namespace {

struct MasterForm : ::testing::Test {
    TestServer server;
    User user;

    // The cells of the grid of a dialog that a menu entry opens.
    QStringList listedBy(const LoadedModule& module, const char* entry, const char* dialogName,
                         std::initializer_list<int> columns) {
        QStringList cells;
        // Has to be set before the entry is triggered: it runs while the dialog is open and
        // collects the cells row by row.
        user.onDialog(dialogName, [&](QWidget* dialog) {
            const QAbstractItemModel* rows = dialog->findChild<QTableView*>()->model();
            for (int row = 0; row < rows->rowCount(); ++row)
                for (const int column : columns)
                    cells << rows->index(row, column).data().toString();
        });
        trigger(module.screen, entry);
        return cells;
    }
};

TEST(Rights, FailClosed) {
    // A number and a letter come before nine flags, and missing flags count as N. C takes the
    // flags as they stand, except that no browse means no edit or print. D grants the first five
    // and reads the last four: NNNNNSNNS gives SSSSSSNNS. A grants browse and print whatever the
    // flags say; X and an empty text grant nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"12CSNSSNSNSN", "SNSSNSNSN"},
        {"1CSSSNSSSSS", "NSSNNSSSS"},  // no edit or print without
                                       // browse
        {"1CSSSS", "SSSSNNNNN"},
        {"1DNNNNNSNNS", "SSSSSSNNS"},
        {"7D", "SSSSSNNNN"},
        {"1ASSSSSSSSS", "NNNSSNNNN"},
        {"1XSSSSSSSSS", "NNNNNNNNN"},
        {"", "NNNNNNNNN"},
    };
    for (const auto& [text, expected] : cases) {
        const Rights r = Rights::read(text);
        QString flags;
        for (const bool right : {r.edit, r.insert, r.remove, r.browse, r.print, r.updateEach,
                                 r.updateAll, r.removeEach, r.removeAll})
            flags += right ? 'S' : 'N';
        EXPECT_EQ(flags, expected) << text;
    }
}

TEST_F(MasterForm, EachUserGetsTheButtonsOfHisStoredRightsWhateverTheHostClaims) {
    const auto usableBy = [&](const char* code) {
        // The host claims the same full rights for each user, so the differences below come from
        // the database.
        const LoadedModule module(
            server, {.user = code, .rights = "1DSSSSSSSSS", .filter = ofEmployee(demo::kIngrid)});
        return module
            .usable({"VxNvgdrFrmInsert", "VxNvgdrFrmEdit", "VxNvgdrFrmDelete", "DBQbe1",
                     "spbReporte", "Texto1", "LogRegistro1", "LogGeneral2", "MnuReportesEditar",
                     "MnuGraficasInsertar", "MnuGraficasEditar", "MnuGraficasEliminar"})
            .join(' ')
            .remove("VxNvgdrFrm")
            .remove("MnuGraficas");
    };
    EXPECT_EQ(usableBy("ADMIN"),
              "Insert Edit Delete DBQbe1 spbReporte Texto1 LogRegistro1 LogGeneral2"
              " MnuReportesEditar Insertar Editar Eliminar");
    EXPECT_EQ(usableBy("NOMINA"),
              "Insert Edit Delete DBQbe1 spbReporte Texto1 LogRegistro1 MnuReportesEditar"
              " Insertar Editar Eliminar");
    EXPECT_EQ(usableBy("AUDITOR"), "DBQbe1 spbReporte Texto1 MnuReportesEditar Insertar");
    // The flags stand for edit, insert, remove, browse and print, then the four others: edit and
    // browse remain. The next call loads a new module, which reads them.
    server.execute("UPDATE GN_ACCES SET PER_USUA = 'SNNSNNNNN' WHERE COD_USUA = 'NOMINA'");
    EXPECT_EQ(usableBy("NOMINA"),
              "Edit DBQbe1 MnuReportesEditar Editar Eliminar");  // in menus shut
}

TEST_F(MasterForm, TheKeyboardGetsNoFurtherThanTheButtons) {
    server.execute("UPDATE GN_ACCES SET PER_USUA = 'SNNSNNNNN' WHERE COD_USUA = 'NOMINA'");
    const LoadedModule module(server, {.user = "NOMINA", .filter = ofEmployee(demo::kIngrid)});
    click(module.screen, "SpeedButton1");
    // The one row is also the last, where Down in a grid could begin a new one. No message may
    // appear either, since a question would mean that the deletion had got under way.
    press(Qt::Key_Down);
    press(Qt::Key_Insert);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(module.rowCount(), 1);
    EXPECT_EQ(user.takeTexts(), QStringList());
}

// Over the network, the application server's address and protocol; in this process, no protocol.
TEST(MasterFormTitle, NamesTheServerAndProtocolThatTheConnectionReached) {
    for (const Transport transport : {Transport::Http, Transport::InProcess}) {
        const TestServer server({Engine::SQLite, transport});
        const LoadedModule module(server);
        const QString title = child<QAction>(module.screen, "InfoBde")->text();
        const QString ending = transport == Transport::Http
                                   ? "  Servidor : " + server.address() + "     Protocolo: HTTP"
                                   : "     Protocolo: local";
        EXPECT_TRUE(title.startsWith("    Motor :SQLITE  Base :")) << title.toStdString();
        EXPECT_TRUE(title.endsWith(ending)) << title.toStdString();
    }
}

TEST_F(MasterForm, AChangeOfCompanyEmptiesTheRowsAndCompanyZeroTakesNoNewOnes) {
    server.execute("INSERT INTO GN_UEMPR (COD_USUA, COD_EMPR) VALUES ('ADMIN', 0)");
    const LoadedModule module(server, {.rights = "99C", .filter = ofEmployee(demo::kCordero)});
    EXPECT_EQ(module.text("Panel4"), "2");
    const auto choose = [&](const char* code) {
        auto* companies = child<QComboBox>(module.screen, "cmbEmpresa");
        companies->setCurrentIndex(companies->findData(code));
        // The change itself must empty the rows, before the query that follows; otherwise those of
        // the former company would stay on the screen.
        EXPECT_EQ(module.rowCount(), 0);
        module.query(user);
    };

    choose("0");
    // Company 0 shows the rows of all companies, as the count without a condition proves, but
    // offers no insertion.
    EXPECT_EQ(module.text("Panel4"), server.scalar("SELECT COUNT(*) FROM NM_ZELVO"));
    EXPECT_EQ(module.usable({"VxNvgdrFrmInsert"}), QStringList());
    choose("2");
    EXPECT_EQ(module.text("Panel4"),
              server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 2"));
    EXPECT_EQ(module.usable({"VxNvgdrFrmInsert", "edtDiaPres"}), QStringList("VxNvgdrFrmInsert"));
    EXPECT_EQ(child(module.screen, "GrpbxCompensacion")->property("title"), " Venta de Vacaciones");
    EXPECT_EQ(listedBy(module, "MnuIGnBronf", "DlgBronflags", {0, 2}),
              QStringList({"V0000224", "S"}));
    EXPECT_EQ(user.takeTexts(), QStringList());
}

TEST_F(MasterForm, TheHostFilterSelectsRowsOrStartsOneButStaysInItsCompany) {
    // Puts the word AND inside a value, so a filter that is split at its ANDs without regard to
    // quotes would break.
    server.execute("UPDATE NM_ZELVO SET OBS_ERVA = 'FERNANDO AND CO' WHERE COD_EMPL = 79100002");
    const auto rowsOf = [&](const char* filter) {
        return LoadedModule(server, {.filter = filter}).rowCount();
    };
    EXPECT_EQ(rowsOf("and UPPER(obs_erva) = UPPER('Fernando and co') AND per_disf = 2"), 1);
    // The OR must stay within the current company: its second half may not bring in rows of
    // company 2.
    EXPECT_EQ(rowsOf("AND COD_EMPL = 79100002 OR COD_EMPR = 2"), 2);
    EXPECT_EQ(rowsOf("AND NADA = 1"), 0);
    EXPECT_EQ(user.takeTexts(), QStringList());
    // The bracket would close the one around the filter and let 1=1 select everything. It yields
    // no rows and one message, unlike the unknown column above, which is silent.
    EXPECT_EQ(rowsOf("AND COD_EMPL = 1) OR (1=1"), 0);
    EXPECT_EQ(user.takeTexts().size(), 1);

    // No row exists for this employee, so the screen starts one: the surname is filled in and Post
    // can be used.
    const LoadedModule module(server, {.filter = ofEmployee(demo::kMunoz)});
    EXPECT_EQ(module.text("DBEDtfApeEmple"), "MUÑOZ");
    EXPECT_EQ(module.usable({"VxNvgdrFrmPost"}).size(), 1);
}

TEST_F(MasterForm, SumsTheSelectedColumn) {
    server.execute("UPDATE NM_ZELVO SET ULT_SUEL = 1200000.25 WHERE COD_EMPL = 79100002");
    const LoadedModule module(server, {.filter = ofEmployee(demo::kCordero)});
    // The focus chooses the column. The two rows of 1200000.25 add up to 2400000.5, while the text
    // column gets the refusal.
    for (const char* edit : {"DBEult_suel", "DBEaut_mint"}) {
        child(module.screen, edit)->setFocus();
        trigger(module.screen, "MnuSumatoria");
    }
    EXPECT_EQ(user.takeTexts(), QStringList({"Ultimo Sueldo : 2.400.000,5",
                                             "Funcionalidad No Aplica Para Este Tipo de Dato!!!"}));
}

TEST_F(MasterForm, OffersToKeepChangedGridColours) {
    LoadedModule module(server);
    // The question comes at the unload and not at the change, and the colours reach the file after
    // it.
    trigger(module.screen, "DesactivarColores1");
    module.unload();
    EXPECT_EQ(user.takeTexts(),
              QStringList("Desea Guardar La Nueva Configuración de Colores de La Grilla"));
    EXPECT_EQ(readFile(homePath("Version/textos.ini")).simplified(),
              "[GRILLA] ColorFilaA=clInfoBk ColorFilaB=clInfoBk ColorFoco=$00FF8000");
}

TEST_F(MasterForm, CallsTheLibrariesThatAreInstalledAndNamesTheOthers) {
    server.execute(
        "INSERT INTO GN_DGRAF (FOR_DGRA, RMT_DGRA, NOM_DGRA) VALUES ('VxNmZelvo', 12, 'Días')");
    // One library is installed under three names and leaves in the property call what it was asked
    // to do. ZumManRepo is left out, so the last step gets the message instead.
    const LoadedModule module(server,
                              {.folder = installModule({{"ZumError.so", "ZumError.so"},
                                                        {"suite_stand_in.so", "ZumCorreo.so"},
                                                        {"suite_stand_in.so", "VovoVaravev.so"},
                                                        {"suite_stand_in.so", "LxGnNormaPk.so"}})});
    click(module.screen, "SpdBttnCorreo");
    EXPECT_EQ(qApp->property("call").toString(),
              "correo VxNmZelvo ADMIN SELECT * FROM NM_ZELVO PR WHERE PR.COD_EMPR = 1 AND 1=0");
    module.query(user);
    trigger(module.screen, "MnuGraficas12");
    // The property must still hold the call from the menu entry, since this one finds nothing to
    // run.
    click(module.screen, "SpdBttnGraph");  // an entry that the library lacks
    EXPECT_EQ(qApp->property("call").toString(), "gráfica 12 VxNmZelvo");
    EXPECT_EQ(listedBy(module, "MnuParametrosDependInfo", "DlgDependInfo", {0, 2}),
              QStringList({"LxGnNormaPk.bpl", "14.2"}));

    trigger(module.screen, "GenerarReportes1");
    EXPECT_EQ(user.takeTexts(),
              QStringList("No se ha sido posible cargar la librería de Reportes: ZumManRepo.dll."));
}

TEST_F(MasterForm, WithoutTheErrorLibraryTheErrorIsStillShown) {
    const LoadedModule module(server, {.password = "otra", .folder = installModule({})});
    EXPECT_EQ(user.takeTexts(),
              QStringList("No se ha sido posible cargar la librería de Errores: ZumError.dll.\n\n"
                          "Error al iniciar sesión: Usuario o clave incorrectos."));
}

// A screen has its window made when it is first shown: one made earlier, for the box of an error
// such as a refused log-in, is one on which X leaves what a switch of pages uncovers unpainted.
TEST_F(MasterForm, AnErrorShownBeforeTheScreenMakesItNoWindow) {
    QWidget screen;
    suite::showError(&screen, Error("Usuario o clave incorrectos."));
    EXPECT_EQ(user.takeTexts(), QStringList("Usuario o clave incorrectos."));
    // Qt sets this attribute when a widget's native window is made, so it shows whether the box
    // forced one on its parent.
    EXPECT_FALSE(screen.testAttribute(Qt::WA_WState_Created));
}

TEST_F(MasterForm, TheAboutBoxGivesTheClientDateInTheServersFormat) {
    // Must precede the loading of the module, whose screen is to show the date in this format.
    server.execute("UPDATE GN_PSEGU SET FOR_FECH = 'yyyy/MM/dd'");
    const LoadedModule module(server);
    user.onDialog("FrmGnAcerc", [](QWidget* box) {
        EXPECT_EQ(child<QLabel>(box, "LblFechaCliente")->text(), "2024/03/15");
        EXPECT_EQ(child<QLabel>(box, "nVersionCliente")->text(), "9.1");
    });
    click(module.screen, "ImgPelvar");
}

TEST_F(MasterForm, AncestorOperations) {
    using Form = TFrmCliAncestro;
    // The last argument says whether the markers are part of the result. BOF and EOF stand for the
    // ends of the text, and a marker that is not found gives an empty result.
    EXPECT_EQ(Form::CopyFromTo("a[b]c", "[", "]", false), "b");
    EXPECT_EQ(Form::CopyFromTo("a[b]c", "BOF", "]", true), "a[b]");
    EXPECT_EQ(Form::CopyFromTo("a[b]c", "(", "EOF", false), "");

    TestSession session(server);
    const Form form(session, "Forma");
    EXPECT_EQ(form.ExecRemoteFunction("calcularRango", {1, 1, 1, 360.0}).out, ValueList{15});
    // A method that the server lacks is reported in the result's error and does not throw.
    EXPECT_EQ(form.ExecRemoteFunction("Nada", {}).error, "El servidor no tiene el método Nada");
}

}  // namespace
}  // namespace pelvar::test
