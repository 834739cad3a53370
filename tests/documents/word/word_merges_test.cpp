/*
 * Follows a Word merge from its definition to its data file, its letter and the start of Word,
 * with DesktopProgram in the place of Word to tell which file was opened. The fixture keeps a
 * session, three rows and a simulated user, and WordMerges opens the forms that the tests drive.
 * Definitions live in GN_CWORD, while letter and data are files, so the tests check both sides.
 * Errors from buttons are gathered in a list; those from direct calls are caught by errorOf.
 */
#include "documents/word/word_merges.h"

#include "documents/word/merge_definitions.h"
#include "documents/word/merge_files.h"
#include "support/read_back.h"
#include "support/test_exports.h"
#include "support/test_session.h"

namespace pelvar::test {
namespace {

// The form offers only Nombre, Día and Saludo for a merge; the other three columns are left out.
// No handler fills saludo at first, so it comes out empty.
constexpr Column kColumns[] = {
    {"cod_empr", Type::Int16, "Empresa"}, {"nombre", Type::Text, "Nombre"},
    {"desde", Type::DateTime, "Día"},     {"act_usua", Type::Text, "Usuario"},
    {"cas_cont", Type::Int32, "Caso"},    {"saludo", Type::Text, "Saludo", Calculated},
};

struct WordMerge : ::testing::TestWithParam<Backend> {
    TestServer server{GetParam()};
    TestSession session{server};
    User user;
    DesktopProgram word{"PELVAR_WORD"};
    DataSet rows{"QryDatos"};
    QWidget screen;
    WordMerges merges{session, rows, &screen};
    const QString letter = scratchPath("carta.docx"), data = scratchPath("datos.txt");

    // One name holds a tab and a line break, which would split a line of the data file; it has to
    // come out as "A B C". Each append stores the row before it, and only the last row gets a
    // date.
    WordMerge() {
        screen.setObjectName("FrmX");
        rows.addFields(kColumns);
        rows.open();
        for (const char* name : {"MUÑOZ", "A\tB\nC", "O'NEIL"}) {
            rows.append();
            rows["nombre"].set(name);
        }
        rows["desde"].set(DateTime(2024, 2, 29));
        rows.post();
    }

    // Both files are given known contents, so a test can tell whether a merge rewrote or kept
    // them.
    void store(const QString& name, const QStringList& fields = {"nombre"}) {
        replaceFile(letter, "carta");
        replaceFile(data, "anterior");
        MergeDefinitions(session).add({name, letter, data, fields});
    }

    QString stored(const QString& columns) const {
        return server.rows("SELECT " + columns + " FROM GN_CWORD ORDER BY RMT_CWOR").join(' ');
    }

    // Errors of the forms' buttons are shown as boxes are.
    QStringList errors;
    // The handler refers to this fixture, so the previous one is kept and put back when the
    // fixture goes.
    ErrorHandler before =
        setErrorHandler([this](const auto& error) { errors << messageOf(error); });
    ~WordMerge() override { setErrorHandler(before); }
};

INSTANTIATE_TEST_SUITE_P(, WordMerge, ::testing::ValuesIn(kBothEngines), backendName);

TEST_P(WordMerge, ADefinitionIsGeneratedOpenedAndStored) {
    for (const char* name : {"1", "2", "3", "4"})
        store(name);
    // Three definitions remain and the highest number is 4, so the new one is 5, also in the names
    // of its files.
    server.execute("DELETE FROM GN_CWORD WHERE RMT_CWOR = 3");
    user.onDialog("FrmCrearWord", [](QWidget* form) {
        EXPECT_EQ(entriesOf(form, "VxLCDisp"), QStringList({"Nombre", "Día", "Saludo"}));
        // The first BitBtn5 finds no chosen fields and the first BitBtnGuardar finds no letter
        // yet, which gives the two errors below. The clicks between them choose the fields, write
        // the data and create the letter.
        for (const char* button : {"BitBtn5", "SpeedButton2", "BitBtn5", "BitBtnGuardar",
                                   "BitBtnCrearP", "BitBtnGuardar"})
            click(form, button);
        EXPECT_FALSE(child(form, "BitBtnGuardar")->isEnabled());
    });
    merges.define();

    EXPECT_EQ(errors, QStringList({"No Ha Seleccionado ningun Campo.",
                                   "Archivo de Plantilla de Word no Existe o no ha sido Creado."}));
    const QString folder = scratchPath("Desktop/Pelvar Combinacion Word/");
    // The rows are joined by blanks, so the part after " 5|" is the fifth row without its number.
    EXPECT_EQ(stored("RMT_CWOR, ACT_USUA, ACT_ESTA, FOR_CWOR, RUT_PLAN, CAM_GENE, NOM_CWOR")
                  .section(" 5|", 1),
              "ADMIN|A|VxNmZelvo|" + folder +
                  "CW_Plan05_FrmX.docx|nombre,desde,saludo|Combinación Word 5");
    // The file has one byte per letter, D1 for Ñ and ED for í, and a tab after each field, the
    // last included. The literal is cut after \xED because the "a" that follows would be read as
    // another hexadecimal digit.
    EXPECT_EQ(readFile(folder + "CW_Data05_FrmX.txt"),
              "Nombre\tD\xED"
              "a\tSaludo\t\r\nMU\xD1OZ\t\t\t\r\nA B C\t\t\t\r\nO'NEIL\t29/02/2024\t\t\r\n");
    EXPECT_EQ(outputOf(kPython, {"-c",
                                 "import docx, sys\n"
                                 "letter = docx.Document(sys.argv[1])\n"
                                 "page = letter.sections[0]\n"
                                 "print(page.page_width.inches, page.page_height.inches, [p.text "
                                 "for p in letter.paragraphs])",
                                 word.opened()}),
              "8.5 11.0 ['']\n");
}

TEST_P(WordMerge, AMergeTooLongForTheMenuIsWrittenAndOnlyItsKeepingIsRefused) {
    // Ten names of 32 letters and their commas make 329.
    DataSet wide("QryAncha");
    // The names are kept here because a column is given a pointer to their characters, which have
    // to outlive the loop. Growth of the vector moves the arrays but not those characters.
    std::vector<QByteArray> names;
    for (int number = 10; number < 20; ++number)
        wide.addField(
            {names.emplace_back("campo_de_nombre_bastante_largo" + QByteArray::number(number)),
             Type::Text});
    wide.open();
    wide.append();
    wide["campo_de_nombre_bastante_largo10"].set("uno");
    wide.post();
    WordMerges wideMerges{session, wide, &screen};
    // The letter can still be created from the data, but saving is disabled at once, before the
    // user puts work into it.
    user.onDialog("FrmCrearWord", [](QWidget* form) {
        click(form, "SpeedButton2");
        click(form, "BitBtn5");
        EXPECT_TRUE(child(form, "BitBtnCrearP")->isEnabled());
        EXPECT_FALSE(child(form, "BitBtnGuardar")->isEnabled());
    });
    wideMerges.define();

    const QString path = scratchPath("Desktop/Pelvar Combinacion Word/CW_Data01_FrmX.txt");
    EXPECT_EQ(errors, QStringList());
    // This is a notice and not an error, so it is among the texts shown to the user and the error
    // list stays empty.
    EXPECT_EQ(user.takeTexts(),
              QStringList("Los datos se generaron en " + path +
                          ", y la plantilla puede hacerse con ellos, pero esta combinación no "
                          "puede guardarse en el menú. Los nombres de los campos elegidos, con "
                          "sus comas, suman 329 caracteres, y el menú guarda 255: elija menos "
                          "campos y genere de nuevo."));
    EXPECT_TRUE(readFile(path).startsWith(
        "campo_de_nombre_bastante_largo10\tcampo_de_nombre_bastante_largo11\t"));
    EXPECT_TRUE(readFile(path).contains("\r\nuno\t"));
    EXPECT_EQ(stored("RMT_CWOR"), "");
}

TEST_P(WordMerge, AStoredMergeRewritesItsDataOnlyWhenAllowedAndKeepsItsLetter) {
    // The empty second field has to be passed over; the data written below has the column Nombre
    // alone.
    store("Carta", {"nombre", ""});
    user.answer = QMessageBox::No;
    merges.run(1);
    EXPECT_EQ(readFile(data), "anterior");
    EXPECT_EQ(readFile(word.opened()), "carta");

    // Now the data is rewritten although Word cannot be started: the file comes first, and the
    // failure is only told to the user.
    user.answer = QMessageBox::Yes;
    word.uninstall();
    merges.run(1);
    EXPECT_EQ(readFile(data), "Nombre\t\r\nMU\xD1OZ\t\r\nA B C\t\r\nO'NEIL\t\r\n");
    EXPECT_EQ(user.takeTexts().last(),
              "No Fue Posible Abrir la Aplicación Word\nPosiblemente No se encuentra instalado.");
}

TEST_P(WordMerge, WhatCannotBeStoredOrRunIsRefused) {
    // 37 names of 6 letters and 36 commas make 258 characters, over the limit of 255; 36 names
    // would make 251. Nothing is stored, so the next definition gets number 1.
    EXPECT_EQ(errorOf([&] { store("Larga", QStringList(37, "nombre")); }),
              "El campo 'Campos Seleccionados' admite como máximo 255 caracteres");
    store("Vieja", {"nombre", "retirado"});
    const QString prefix =
        "Se produjo un error durante la apertura de la combinación de correspondencia: ";
    EXPECT_EQ(errorOf([&] { merges.run(1); }),
              prefix + "El campo retirado no existe en la consulta.");
    // The definition still names retirado, so this message shows that the data file is looked for
    // before the fields are.
    QFile::remove(data);
    EXPECT_EQ(errorOf([&] { merges.run(1); }),
              prefix + "Archivo de Datos para Combinación " + data + " no Encontrato.");
}

TEST_P(WordMerge, AFailureKeepsTheOldDataAndAStopKeepsTheLinesSoFar) {
    replaceFile(data, "anterior");
    // The handler calls this through a reference, so the test can change what happens at the
    // second row without adding another handler.
    std::function<void()> atSecondRow = [] { throw Error("Sin conexión."); };
    rows.onCalcFields.add([&] {
        if (rows["nombre"].asString().startsWith('A'))
            atSecondRow();
    });
    rows.recalculate();
    const auto generate = [&] { GenerarArchivoPlano(&screen, data, rows, {"saludo", "nombre"}); };
    // One line could already have been written when the error comes, yet the old file has to
    // remain whole.
    EXPECT_EQ(errorOf(generate), "Sin conexión.");
    EXPECT_EQ(readFile(data), "anterior");

    // The stop comes while the second row is being calculated. That row is still written and the
    // third is not. The columns follow the order of the list, so the empty saludo comes first and
    // each line begins with a tab.
    atSecondRow = [&] { child<QAbstractButton>(&screen, "BDetenerProceso")->click(); };
    generate();
    EXPECT_EQ(readFile(data), "Saludo\tNombre\t\r\n\tMU\xD1OZ\t\r\n\tA B C\t\r\n");
}

TEST_P(WordMerge, EditingChangesTheRowAndDeletingTakesTheFilesToo) {
    store("Primera");
    store("Segunda");
    user.onDialog("FrmEditarWord", [](QWidget* form) {
        selectEntry(form, "VxLC", "Segunda");
        // Nothing has changed yet, so there is nothing to accept.
        EXPECT_FALSE(child(form, "BitBtnAceptar")->isEnabled());
        fill(form, "EdtFilePlantilla", "otra.docx");
        // The blank name is refused with an error and the form stays usable; the next name is
        // taken and shown in the list at once.
        fill(form, "EdtNomRepo", " \n");
        fill(form, "EdtNomRepo", "Nueva\n");
        EXPECT_EQ(entriesOf(form, "VxLC"), QStringList({"Primera", "Nueva"}));
    });
    merges.edit();
    EXPECT_EQ(errors, QStringList("Nuevo Nombre del Reporte Inválido."));

    // The state is checked before each answer, so the second pass also proves that No deleted
    // nothing.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        EXPECT_EQ(stored("NOM_CWOR, RUT_PLAN, CAM_GENE"),
                  "Primera|" + letter + "|nombre Nueva|" + scratchPath("otra.docx") + "|nombre");
        user.answer = answer;
        user.onDialog("FrmEliminarWord", [](QWidget* form) {
            selectEntry(form, "VxLC", "Nueva");
            click(form, "BitBtn1");
        });
        merges.remove();
    }
    EXPECT_EQ(stored("NOM_CWOR"), "Primera");
    // The deleted merge used the common data file, which goes with it. Its letter had been changed
    // to otra.docx, so carta.docx stays.
    EXPECT_FALSE(QFile::exists(data));
    EXPECT_TRUE(QFile::exists(letter));
}

// To change or delete, an auditor is offered only the merges that he saved last.
TEST_P(WordMerge, AnAuditorIsOfferedOnlyHisOwnToChangeOrDelete) {
    store("Del administrador");
    TestSession auditor(server, "AUDITOR");
    auditor.gStTipoUsuario = "A";
    auditor.gBoAuditor = true;
    MergeDefinitions(auditor).add({"Del auditor", letter, data, {"nombre"}});
    const WordMerges his{auditor, rows, &screen};
    // The drivers are registered by form name, so both can be set before either form opens.
    for (const char* form : {"FrmEditarWord", "FrmEliminarWord"})
        user.onDialog(form, [](QWidget* shown) {
            EXPECT_EQ(entriesOf(shown, "VxLC"), QStringList{"Del auditor"});
        });
    his.edit();
    his.remove();
    EXPECT_EQ(errors, QStringList());
}

}  // namespace
}  // namespace pelvar::test
