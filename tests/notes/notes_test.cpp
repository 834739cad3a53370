/*
 * Exercises the notes data set and the notes window against a test server on each engine. Notes
 * are written through OpenNotes, on one or several user sessions, then read back with plain SQL
 * through stored, so a check sees what was saved and not what a data set still holds. Tests of the
 * window register a handler for FrmNotas first and then open it, either directly or through the
 * screen's buttons; the messages collected by user are compared afterwards.
 */
#include <QTabWidget>

#include "notes/notes_form.h"
#include "platform/widgets/icons.h"
#include "support/test_exports.h"
#include "support/test_module.h"
#include "support/test_session.h"

namespace pelvar::test {
namespace {

struct OpenNotes : NoteSet {
    OpenNotes(Session& session, const NoteBinding& binding)
        : NoteSet(session.DCOMCnction, binding) {
        openNotes(visibleNotes(binding));
    }

    // Saves one note with a row for each path. The file rows are not posted one by one: posting
    // the note saves them too.
    void add(const QString& topic, const char* kind = "U", const QStringList& paths = {}) {
        append();
        field("TEM_NOTA").set(topic);
        field("TIP_ALER").set(kind);
        for (const QString& path : paths) {
            files.append();
            files["RUT_FILE"].set(path);
        }
        EXPECT_TRUE(post());
    }

    // Empty fields leave nothing between the bars, so N|S||N| means that the third and the fifth
    // are empty.
    QString shown(const QStringList& names) const {
        QStringList values;
        for (const QString& name : names)
            values << field(name).asString();
        return values.join('|');
    }
};

struct Notes : ::testing::TestWithParam<Backend> {
    TestServer server{GetParam()};
    TestSession session{server};
    User user;

    QString stored(const QString& query) const { return server.rows("SELECT " + query).join(' '); }

    // Icons have no equality of their own, so both are drawn at one size and the images compared.
    static bool showsNotes(const QWidget* screen, const char* button) {
        return child<QAbstractButton>(screen, button)->icon().pixmap(22).toImage() ==
               picture("NOTASB").pixmap(22).toImage();
    }
};

INSTANTIATE_TEST_SUITE_P(, Notes, ::testing::ValuesIn(kBothEngines), backendName);

TEST_P(Notes, AUserSeesHisOwnAndTheGenericOnesOfExactlyThatBinding) {
    // The server shows a private note to its author alone, so each writes and reads as himself.
    server.addUser("ANA");
    server.addUser("LUZ");
    TestSession ana(server, "ANA"), luz(server, "LUZ");
    const auto sessionOf = [&](const NoteBinding& binding) -> TestSession& {
        return binding.user.toUpper() == "ANA" ? ana : binding.user == "LUZ" ? luz : session;
    };
    OpenNotes(ana, {"ANA", "Forma", "cod", "peña"}).add("propia");
    OpenNotes(luz, {"LUZ", "Forma", "cod", "PEÑA"}).add("general", "G");
    OpenNotes(ana, {"ANA", "Forma"}).add("pantalla");
    OpenNotes(ana, {"ANA", "Forma", "cod"}).add("vacía");
    OpenNotes(ana, {"ANA", "Otra", "cod", "12"}).add("otra");

    // Letter case is ignored, ñ included, and _ and % are plain characters: % finds nothing, and
    // A_A gets only the general note. Notes are numbered per form, so Otra starts again at 1. A
    // binding without a field or without a value finds only notes that lack it too.
    const std::pair<NoteBinding, const char*> cases[] = {
        {{"ana", "FORMA", "COD", "Peña"}, "1|propia 2|general"},
        {{"LUZ", "Forma", "cod", "peña"}, "2|general"},
        {{"A_A", "Forma", "cod", "peña"}, "2|general"},
        {{"%", "Forma"}, ""},
        {{"ANA", "Forma", "cod", "%"}, ""},
        {{"ANA", "Forma"}, "3|pantalla"},
        {{"ANA", "Forma", "cod"}, "4|vacía"},
        {{"ANA", "Otra", "cod", "12"}, "1|otra"},
    };
    for (const auto& [binding, expected] : cases) {
        TestSession& reader = sessionOf(binding);
        const OpenNotes notes(reader, binding);
        QStringList seen;
        notes.forEachRow([&] { seen << notes.shown({"RMT_NOTA", "TEM_NOTA"}); });
        EXPECT_EQ(seen.join(' '), expected);
        EXPECT_EQ(PExistenNotas(reader.DCOMCnction, binding), !seen.isEmpty()) << expected;
    }
}

TEST_P(Notes, TwoUsersSavingAtOnceBothKeepTheirNotesAndFiles) {
    TestSession other(server, "NOMINA");
    OpenNotes mine(session, {"ADMIN", "Forma"}), hers(other, {"NOMINA", "Forma"});
    // Her note is saved between the choice of my number and my own saving, and takes number 1.
    // Mine must then move on to 2 and take its file row along. The isEmpty test adds her note
    // once, even if the hook runs again.
    mine.beforePost.add([&] {  // my number is already chosen
        if (hers.isEmpty())
            hers.add("suya", "U", {"/suyo"});
    });
    mine.add("mía", "U", {"/mío"});

    EXPECT_EQ(stored("RMT_NOTA, TEM_NOTA FROM GN_NOTAS ORDER BY 1"), "1|suya 2|mía");
    EXPECT_EQ(stored("RMT_NOTA, RUT_FILE FROM GN_NFILE ORDER BY 1"), "1|/suyo 2|/mío");
    EXPECT_EQ(session.script.texts, QStringList());
}

TEST_P(Notes, AnAlertNeedsItsDateAndPriorityAndLosesThemWhenSwitchedOff) {
    OpenNotes notes(session, {"ADMIN", "Forma"});
    const QStringList alert{"ALE_NOTA", "MOS_NOTA", "PRI_ALER", "COR_ALER", "FEC_ALER"};
    const auto refusal = [&] { return errorOf([&] { notes.post(); }); };
    notes.append();
    EXPECT_EQ(notes.shown(alert), "N|S||N|");
    notes["ALE_NOTA"].set("S");
    EXPECT_EQ(notes.shown(alert), "S|S|1|N|");
    // Each refusal names one missing thing at a time, in the order date, priority, topic, though
    // all three are missing at this point.
    notes["PRI_ALER"].clear();
    EXPECT_EQ(refusal(), "No Existe Fecha de Control Para Cumplimiento de Alerta!!");
    notes["FEC_ALER"].set(DateTime(2027, 3, 15));
    EXPECT_EQ(refusal(), "No Existe Prioridad de Alerta!!");
    notes["PRI_ALER"].set("0");
    EXPECT_EQ(refusal(), "No Existe Tema/Objeto de NOTA/ALERTA!!!");
    notes["TEM_NOTA"].set("Tema");
    EXPECT_EQ(refusal(), "");

    notes.edit();
    // Turning the alert off also clears the priority and the date and sets MOS_NOTA to N; the
    // saved change sets ACT_ESTA to M.
    notes["ALE_NOTA"].set("N");
    notes.post();
    EXPECT_EQ(stored(alert.join(',') + ", ACT_ESTA FROM GN_NOTAS"), "N|N||N||M");
}

TEST_P(Notes, DeletingAsksTwiceAndTakesOnlyThatNotesDetails) {
    OpenNotes notes(session, {"ADMIN", "Forma"});
    notes.add("queda", "U", {"/c"});
    notes.add("se va", "U", {"/a", "/b"});
    // The note added last is still the current one, so the employee goes to number 2, and COD_EMPR
    // is filled in without being set here.
    notes.employees.append();
    notes.employees["COD_EMPL"].set(demo::kMunoz);
    notes.employees.post();
    EXPECT_TRUE(notes.employees["DtfNmbEmpleado"].asString().startsWith("MUÑOZ "));
    EXPECT_EQ(stored("RMT_NOTA, COD_EMPR FROM GN_CONOT"), "2|1");

    // Opens a new window on note 2, clicks delete and gives one answer to all questions. The
    // result is N when the refusal leaves the note and S once it is deleted.
    const auto deleteAnswering = [&](QMessageBox::StandardButton answer) {
        user.answer = answer;
        user.onDialog("FrmNotas", [](QWidget* form) { click(form, "DBNvgNotasDelete"); });
        return TFrmNotas(nullptr, session.DCOMCnction, notes.binding).PVerNota(2);
    };
    EXPECT_EQ(deleteAnswering(QMessageBox::No), "N");
    EXPECT_EQ(user.takeTexts(), QStringList{"Desea Eliminar el Registro?"});
    EXPECT_EQ(deleteAnswering(QMessageBox::Yes), "S");
    EXPECT_EQ(user.takeTexts().value(1),
              "La nota seleccionada contiene archivos asociados que serán eliminados.\n"
              "Desea continuar?");
    EXPECT_EQ(stored("TEM_NOTA FROM GN_NOTAS UNION ALL SELECT RUT_FILE FROM GN_NFILE"
                     " UNION ALL SELECT FOR_NOTA FROM GN_CONOT"),
              "queda /c");
}

TEST_P(Notes, AChosenFileIsStoredAndOpens) {
    const DesktopProgram viewer("PELVAR_VISOR");
    const QString path = scratchPath("acta año.txt");
    replaceFile(path, "firmada");
    OpenNotes(session, {"ADMIN", "Forma"}).add("con archivo");

    user.onDialog("FrmNotas", [&](QWidget* form) {
        child<QTabWidget>(form, "PgCNotas")->setCurrentIndex(2);
        saveAs(user, "DlgArchivo", path);
        for (const char* button : {"BtnElegir", "DBNvgArchivosPost", "BtnAbrir"})
            click(form, button);
        EXPECT_EQ(readFile(viewer.opened()), "firmada");
        // With the file gone, the second opening must end in a message, while the stored path
        // stays.
        QFile::remove(path);
        click(form, "BtnAbrir");
    });
    TFrmNotas(nullptr, session.DCOMCnction, {"ADMIN", "Forma"}).PGenerarNotas({});
    EXPECT_EQ(stored("RUT_FILE FROM GN_NFILE"), path);
    EXPECT_EQ(user.takeTexts(), QStringList("Error al Abrir el Archivo: No existe " + path));
}

TEST_P(Notes, TheScreensButtonsShowWhetherThereAreNotes) {
    TestSession nomina(server, "NOMINA");
    OpenNotes(nomina, {"NOMINA", "FrmNmZelvo"}).add("para todos", "G");
    const LoadedModule module(server, {.filter = "AND COD_EMPL > 0"});
    EXPECT_TRUE(showsNotes(module.screen, "NotasPelvar"));
    EXPECT_FALSE(showsNotes(module.screen, "VxNotas1"));

    // The screen shows the code with dots between thousands, which the stored value lacks.
    const QString employee = module.text("DBEcod_empl").remove('.');
    user.onDialog("FrmNotas", [&](QWidget* form) {
        EXPECT_TRUE(form->windowTitle().startsWith("Programación Vacaciones-"));
        fill(form, "DBEDES_NOT1", "Llamar");  // typing begins the first note
        click(form, "DBNvgNotasPost");
    });
    click(module.screen, "VxNotas1");
    // %1 is filled in twice: the employee's code is both the value the note hangs on and the
    // topic, which was left unset by the user.
    EXPECT_EQ(stored("CAM_NOTA, CON_CAMP, TEM_NOTA, DES_NOT1 FROM GN_NOTAS WHERE RMT_NOTA = 2"),
              QString("cod_empl|%1|%1|Llamar").arg(employee));
    EXPECT_TRUE(showsNotes(module.screen, "VxNotas1"));
    // The button follows the current row, so on another employee it shows no notes.
    click(module.screen, "VxNvgdrFrmLast");
    EXPECT_FALSE(showsNotes(module.screen, "VxNotas1"));

    trigger(module.screen, "Tabla1");  // it catches up with the moves made in the grid
    click(module.screen, "VxNvgdrFrmFirst");
    trigger(module.screen, "Tabla1");
    EXPECT_TRUE(showsNotes(module.screen, "VxNotas1"));
}

// What the server would only refuse the form offers disabled: an auditor changes and deletes no
// note but his own, and only its author says who sees a note or gives it files.
TEST_P(Notes, TheFormOffersOnlyWhatTheServerLetsTheUserDoWithTheNote) {
    TestSession nomina(server, "NOMINA");
    OpenNotes(nomina, {"NOMINA", "FrmNmZelvo"}).add("para todos", "G", {"/acta.pdf"});
    const auto offered = [](QWidget* form) {
        QStringList names;
        for (const char* name :
             {"DBNvgNotasInsert", "DBNvgNotasEdit", "DBNvgNotasDelete", "DBRGTipo",
              "DBNvgArchivosInsert", "DBNvgArchivosEdit", "DBNvgArchivosDelete", "BtnElegir"})
            if (child(form, name)->isEnabled())
                names << QString(name).remove("DBNvg");
        return names.join(' ');
    };
    const auto inForm = [&](const char* code, const std::function<void(QWidget*)>& drive) {
        const LoadedModule module(server, {.user = code, .filter = ofEmployee(demo::kIngrid)});
        user.onDialog("FrmNotas", drive);
        click(module.screen, "NotasPelvar");
    };

    inForm("AUDITOR", [&](QWidget* form) {
        EXPECT_EQ(offered(form), "NotasInsert");
        fill(form, "DBEDES_NOT1", "tachada");  // typing begins no change
        EXPECT_FALSE(child(form, "DBNvgNotasPost")->isEnabled());
        click(form, "DBNvgNotasInsert");
        fill(form, "DBETEM_NOTA", "del auditor");
        click(form, "DBNvgNotasPost");
        // On his own note all is open to him; changing and deleting files are missing because it
        // has none yet.
        EXPECT_EQ(offered(form),
                  "NotasInsert NotasEdit NotasDelete DBRGTipo ArchivosInsert BtnElegir");
    });
    inForm("ADMIN", [&](QWidget* form) {  // who sees NOMINA's note, everyone's, first
        // ADMIN may change or delete the note and remove its file, but neither add files nor alter
        // its kind.
        EXPECT_EQ(offered(form), "NotasInsert NotasEdit NotasDelete ArchivosDelete");
    });
    EXPECT_EQ(user.takeTexts(), QStringList());
    // The empty DES_NOT1 of the first note shows that the auditor's typing changed nothing.
    EXPECT_EQ(stored("TEM_NOTA, DES_NOT1, USU_NOTA FROM GN_NOTAS ORDER BY RMT_NOTA"),
              "para todos||NOMINA del auditor||AUDITOR");
}

}  // namespace
}  // namespace pelvar::test
