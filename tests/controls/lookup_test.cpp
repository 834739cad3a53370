/*
 * Checks the lookup dialog, which copies values from a chosen row of a query into the fields of a
 * target record. The fixture sets up the button with its statement, its titles and two parallel
 * lists, Variables for the columns read and Destino for the fields written. Tests alter that
 * setup, drive the dialog through a callback, and look at the return value, the target and the
 * messages shown. FInGn_LlamarLupa gives 1 for an accepted row and 0 for a cancelled dialog.
 */
#include <QComboBox>
#include <QLineEdit>

#include "controls/data_grid.h"
#include "controls/lookup/lookup_button.h"
#include "controls/small_company.h"

namespace pelvar {
namespace {

using namespace test;

// The title Apellido is what the validation message quotes, not the column name.
constexpr Column kTarget[] = {{"COD_REEM", Type::Float, "Reemplazo"},
                              {"NRO_CONT", Type::Text},
                              {"FEC_INGR", Type::DateTime},
                              {"APE_EMPL", Type::Text, "Apellido"}};

class Lookups : public SmallCompany {
protected:
    Lookups() {
        target.addFields(kTarget);
        target.open();
        target.append();
        button.setParent(&form);
        button.Servidor = &session.DCOMCnction;
        button.DataSet = &target;
        button.SQL = {"select a.cod_empl, a.ape_empl, b.nro_cont, b.fec_ingr",
                      "from bi_emple a, nm_contr b",
                      "where a.cod_empr = b.cod_empr and a.cod_empl = b.cod_empl",
                      "and b.ind_acti = 'A' and a.cod_empr = 1"};
        button.Titulos = {"Identificación", "Apellido", "Nro.cont", "Fecha Ingreso"};
        // Entries match Destino by position, and neither lower case nor blanks around a name keep
        // it from being found.
        button.Variables = {"cod_empl", " nro_cont", "FEC_INGR"};
        button.Destino = {"COD_REEM", "nro_cont ", "FEC_INGR"};
        activate(&form);
    }

    // The callback has to be registered first, because the call returns only once the dialog is
    // done.
    int lookUp(std::function<void(QWidget*)> drive) {
        user.onDialog("Captura", std::move(drive));
        return FInGn_LlamarLupa(button);
    }

    int choose(const QString& code) {
        return lookUp([&](QWidget*) { type(code + '\n'); });
    }

    static DataSet& shownIn(QWidget* dialog) {
        return *static_cast<DbGrid*>(child<QTableView>(dialog, "DBGrid1"))->dataSet();
    }

    DataSet target{"QryDestino"};
    TVxPField button{"VxPFld"};
};

INSTANTIATE_TEST_SUITE_P(, Lookups, testing::ValuesIn(kBothEngines), backendName);

TEST_P(Lookups, ChosenRowIsWrittenInOrderAndMarked) {
    QStringList writes;
    // The tag is read inside the change handler, which shows that the mark 1000 is already set
    // when the value is written, so a handler can tell a lookup from typing.
    for (const auto& field : target.fields())
        field->onChange.add([&](Field& f) { writes << f.name() + ' ' + QString::number(f.tag); });
    button.LookUpField = "ape_empl";
    EXPECT_EQ(choose("102"), 1);
    EXPECT_EQ(writes, (QStringList{"COD_REEM 1000", "NRO_CONT 1000", "FEC_INGR 1000"}));
    EXPECT_EQ(target["FEC_INGR"].asDate(), DateTime(2019, 7, 1));
    EXPECT_EQ(button.LookUpValue, "O'NEIL");

    // Cancelling leaves the values of the last accepted row in Valores.
    EXPECT_EQ(lookUp([](QWidget* dialog) { click(dialog, "BitBtn2"); }), 0);
    EXPECT_EQ(button.Valores, (QStringList{"102", "2", "01/07/2019"}));

    // After post the record is no longer being edited: the lookup still returns 1 and fills
    // Valores, but COD_REEM keeps 102. Typing 103 finds 1030, as the search goes by the beginning.
    target.post();
    EXPECT_EQ(choose("103"), 1);
    EXPECT_EQ(button.Valores.first(), "1030");
    EXPECT_EQ(target["COD_REEM"].asInt(), 102);
}

TEST_P(Lookups, SearchFollowsTheChosenColumn) {
    const int result = lookUp([](QWidget* dialog) {
        const DataSet& rows = shownIn(dialog);
        // The search column is numeric here, so the x is dropped.
        type("10x3");
        EXPECT_EQ(child<QLineEdit>(dialog, "edtBusqueda")->text(), "103");
        EXPECT_EQ(rows["COD_EMPL"].asInt(), 1030);

        child<QComboBox>(dialog, "CmbCampos")->setCurrentText("Apellido");
        type("o'n");
        EXPECT_EQ(rows["COD_EMPL"].asInt(), 102);

        child<QComboBox>(dialog, "CmbCampos")->setCurrentText("Fecha Ingreso");
        fill(dialog, "edtValor", "2/3/2015");
        click(dialog, "SpeedButton1");
        const auto* grid = child<QTableView>(dialog, "DBGrid1");
        // visualRect gives viewport coordinates, so the double click, which accepts the row, must
        // go to the viewport.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->currentIndex()).center());
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(target["COD_REEM"].asInt(), 101);
}

TEST_P(Lookups, WithATagQueryByExampleComesFirst) {
    button.Tag = 1;
    user.onDialog("VxQBE", [](QWidget* query) { typeExpression(query, "Apellido", "%O\n"); });
    lookUp([&](QWidget* dialog) {
        EXPECT_EQ(valuesOf(shownIn(dialog), "APE_EMPL"), "CORDERO");
        // Must be registered before the click below, which opens this second dialog from inside
        // the first.
        user.onDialog("VxQBE", [](QWidget* query) { typeExpression(query, "Nro.cont", "9\n"); });
        click(dialog, "QvDBQbe1");
        EXPECT_FALSE(child(dialog, "BitBtnAceptar")->isEnabled());
    });
}

// Three titles for four columns are reported, yet the dialog still opens. The blank second entry
// of Destino stops the writing there: COD_REEM before it is written, FEC_INGR after it is not.
TEST_P(Lookups, MistakesStopTheWritingButNotTheDialog) {
    button.Titulos.removeLast();
    button.Destino[1] = " ";
    EXPECT_EQ(choose("102"), 1);
    EXPECT_EQ(user.takeTexts(), (QStringList{"[Error en TITULOS][Falta definicion de titulos]",
                                             "[Error en DESTINO][Linea (2) vacia ]"}));
    EXPECT_EQ(target["COD_REEM"].asInt(), 102);
    EXPECT_TRUE(target["FEC_INGR"].isNull());

    // An empty title list brings no message, unlike one that is too short.
    button.Titulos.clear();
    target["COD_REEM"].onValidate.add([](Field&) { throw Error("Sin permiso"); });
    EXPECT_EQ(choose("101"), 1);
    EXPECT_EQ(takeError(), "Sin permiso");
    // A write refused by the field's validation must not leave the lookup mark behind.
    EXPECT_EQ(target["COD_REEM"].tag, 0);

    button.Variables[0] = "otra";
    choose("101");
    EXPECT_EQ(user.takeTexts(),
              QStringList{"[Error en VARIABLES][no existe variable <OTRA> en Query ]"});
}

TEST_P(Lookups, ValidationAcceptsOnlyValuesOfTheQuery) {
    button.Validate = true;
    button.DataBaseName = "DBPelvar";
    button.Variables = button.Destino = QStringList{"APE_EMPL"};
    button.LookUpField = "COD_EMPL";
    // The alias is given without its dot; with one, connecting reports the character.
    button.AliasField = "a.";
    Conectar_Eventos(form);
    EXPECT_TRUE(user.takeTexts().value(0).contains("caracter [.] no valido"));
    button.AliasField = "a";
    Conectar_Eventos(form);

    Field& surname = target["APE_EMPL"];
    surname.set("O'NEIL");
    EXPECT_EQ(button.LookUpValue, "102");
    // The second text is searched for as one value with quotes in it, so it matches no surname.
    // Either refusal shows a message, empties the field and ends in the silent abort exception.
    for (const char* stranger : {"PEREZ", "x' or '1'='1"}) {
        EXPECT_EQ(errorOf([&] { surname.set(stranger); }), "(abort)");
        EXPECT_EQ(user.takeTexts(), QStringList{" Valor para campo [Apellido] no valido "});
        EXPECT_TRUE(surname.isNull());
    }
}

}  // namespace
}  // namespace pelvar
