/*
 * Checks translation from the parsing of the dictionaries up to whole screens. The first two tests
 * feed hand-built JSON to the parser and to a form made on the spot. The others use a fixture that
 * runs a counterpart of the translation service and writes its address into the test database,
 * where a language number per company selects what a screen asks for. That number has to be set
 * before a module is loaded, as the tests compare the texts right after loading.
 */
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "platform/report/report.h"
#include "platform/widgets/bound_edits.h"
#include "platform/widgets/layouts.h"
#include "support/counterpart.h"
#include "support/test_module.h"
#include "translation/language_definition.h"
#include "translation/service_client.h"

namespace pelvar::test {
namespace {

// Nothing is escaped, so an entry may carry JSON escapes of its own. {{"Uno", "One"}} under
// "texto" gives "texto":{"traducciones":[{"original":"Uno","traducido":"One"}]}.
QString section(const char* name, const std::vector<std::pair<QString, QString>>& entries) {
    QStringList objects;
    for (const auto& [original, translation] : entries)
        objects << "{\"original\":\"" + original + "\",\"traducido\":\"" + translation + "\"}";
    return QString("\"%1\":{\"traducciones\":[%2]}").arg(name, objects.join(','));
}

TEST(Dictionaries, IgnoreBlanksAndTheCaseOfPlainLettersOnly) {
    // The second key holds a JSON tab and a space; trimmed, it equals the first, and the later
    // entry wins, hence "Year". The "campo" list is a string, which leaves that dictionary empty
    // without spoiling the other, and the words after the closing brace are ignored.
    const auto read = Dictionaries::parse(
        '{' + section("texto", {{"año", "one"}, {" año\\t", " Year "}, {"", "nothing"}}) +
        R"(,"campo":{"traducciones":"año"}} and more)");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->FDcTextoPlano.find("AñO "), "Year");
    // Only plain letters are folded: "AñO" matches "año", but Ñ and ñ stay different.
    EXPECT_FALSE(read->FDcTextoPlano.find("AÑO"));
    EXPECT_FALSE(read->FDcTextoPlano.find(""));
    EXPECT_FALSE(read->FDcCampos.find("año"));
    EXPECT_FALSE(Dictionaries::parse("[1]"));
}

TEST(LanguageDefinition, ReachesListsReportsFieldsAndBoundControls) {
    DataSet rows("Filas");
    rows.addField({"COD_EMPL", Type::Int32, "Uno"});
    rows.addField({"NOM_EMPL", Type::Text, "Uno"});
    DataSource source("Fuente", &rows);
    QWidget form;
    QLabel* caption = label("Rótulo", "Uno");
    auto *list = new QComboBox, *keyed = new QComboBox;
    auto *button = named("Botón", new QPushButton("Dos")), *inactive = new QPushButton("Dos");
    form.setLayout(row({caption, new DbEdit("A", &source, "cod_empl"),
                        new DbEdit("B", &source, "nom_empl"), list, keyed, button, inactive}));
    list->addItems({"Dos", "Uno", "Tres"});
    list->setCurrentIndex(1);
    keyed->addItems({"a", "b"});
    button->setToolTip("Pista");
    auto* report = new report::Report("Reporte", &form);
    report->design.addBand(report::BandKind::Data, "Banda", 9, {report::textItem("Uno", {})});

    TVxLngDefi language("Idioma");
    // The button is looked up by its object name, the first item of the second list by "k1". The
    // last button has the same key as the first, but its false keeps it as it was.
    language.Controles = {{button}, {keyed, "", {"k1"}}, {inactive, "Botón", {}, false}};
    // "One" to "Twice" would show up if a text were translated twice. "b" has an entry too, but no
    // key in Controles leads to it.
    language.JsonText = '{' + section("texto", {{"Uno", "One"}, {"One", "Twice"}}) + ',' +
                        section("campo", {{"cod_empl", "ID"}}) + ',' +
                        section("etiqueta", {{"Botón", "Go"}, {"k1", "First"}, {"b", "No"}}) + '}';
    language.Translate(form);

    // The caption stands before the edit bound to cod_empl and takes that field's "ID", although
    // "texto" has "One" for it. The field itself is found in spite of the different case.
    EXPECT_EQ(
        QStringList({caption->text(), rows["COD_EMPL"].label(), rows["NOM_EMPL"].label(),
                     list->currentText(), keyed->itemText(0), keyed->itemText(1), button->text(),
                     button->toolTip(), inactive->text(), report->design.bands[0].items[0].text})
            .join(' '),
        "ID ID One One First b Go Pista Dos One");

    // The first dictionaries stay in use after JsonText changes: the tool tip becomes "One", not
    // "Un".
    language.JsonText = '{' + section("texto", {{"Uno", "Un"}}) + '}';
    button->setToolTip("Uno");
    language.Translate(form);
    EXPECT_EQ(button->toolTip(), "One");
}

// The service is declared first because the constructor needs its address.
struct Translation : ::testing::Test {
    Counterpart service{"translation/translation_service.py"};
    TestServer server;
    User user;

    Translation() {
        // Only company 2 has an address, with a space before it and the type in lower case;
        // company 1 has a blank one. The lookup has to cope with all three to reach the service.
        server.execute(
            "INSERT INTO GN_WEBSE (COD_EMPR, TIP_SERV, WES_URLU) VALUES (1, 'EML', ' '),"
            " (2, 'eml', ' " +
            service.url + "')");
    }
    // Runs while user is still alive. No test here may cause a message box, not even when the
    // service fails.
    ~Translation() override { EXPECT_EQ(user.takeTexts(), QStringList()); }

    void speak(int language, int company = 1) const {
        server.execute(QString("UPDATE GN_EMPRE SET COD_LANG = %1 WHERE COD_EMPR = %2")
                           .arg(language)
                           .arg(company));
    }

    // One text from each of eight kinds of place, so that a kind left untranslated shows in the
    // comparison.
    static QString texts(const LoadedModule& module) {
        const QWidget* screen = module.screen;
        return QStringList{child<QMenu>(screen, "Archivo1")->title(),
                           child<QAction>(screen, "Copiar1")->text(),
                           child(screen, "SpeedButton2")->toolTip(),
                           child<QTabWidget>(screen, "PageControl1")->tabText(1),
                           child(screen, "DBRadioGroup1")->findChild<QAbstractButton*>()->text(),
                           child<QGroupBox>(screen, "GrpbxCompensacion")->title(),
                           module.text("Label1"),
                           module.grid()->model()->headerData(0, Qt::Horizontal).toString()}
            .join('|');
    }
};

TEST_F(Translation, TheClientReportsEachAnswerAsAResult) {
    const TQINTLClientObject client{service.url};
    QVariantList out;
    QString error;
    // Both must hold on failure: no valid value in out, and a text in error.
    for (const int language : {4, 7}) {
        EXPECT_EQ(client.Especificacion({language, "VxNmZelvo"}, out, error), 1);
        EXPECT_FALSE(out.at(0).isValid() || error.isEmpty());
    }
    EXPECT_EQ(client.Diccionario({"uno", "dos"}, out, error), 7);
    EXPECT_EQ(QVariant(out).toStringList().join(' ') + ' ' + error, "dos uno Diccionario");
    EXPECT_EQ(client.Traducir({}, out, error), 7);
    EXPECT_EQ(error, "Translate");
}

TEST_F(Translation, ACompanyWithALanguageShowsTheScreenInIt) {
    speak(3);
    // Company 2 needs the language as well, since the test switches to it below, where the same
    // group box has another title.
    speak(3, 2);
    const LoadedModule module(server);
    EXPECT_EQ(texts(module),
              "&File|Copy Record|Copy Record|More|&Pending|Cash Compensation|Employee ID|"
              "Employee ID");
    child<QComboBox>(module.screen, "cmbEmpresa")
        ->setCurrentIndex(child<QComboBox>(module.screen, "cmbEmpresa")->findData("2"));
    EXPECT_EQ(child<QGroupBox>(module.screen, "GrpbxCompensacion")->title(), "Vacation Sale");
}

TEST_F(Translation, WithTheServiceWrongLateOrAbsentTheScreenStartsInSpanish) {
    // Taken before any language is set. The check on its start makes sure that the reference is
    // itself in Spanish.
    const QString spanish = texts(LoadedModule(server));
    EXPECT_TRUE(spanish.startsWith("&Archivo|Copiar Registro|"));
    for (const int language : {4, 5, 6, 7}) {
        speak(language);
        EXPECT_EQ(texts(LoadedModule(server)), spanish) << language;
    }
    // Language 3 does translate while the service runs, so the Spanish texts can only come from
    // its absence.
    speak(3);
    service.stop();
    EXPECT_EQ(texts(LoadedModule(server)), spanish);
}

}  // namespace
}  // namespace pelvar::test
