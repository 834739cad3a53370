#include <QComboBox>

#include "controls/small_company.h"
#include "controls/tree/level_button.h"
#include "controls/tree/tree_module.h"

namespace pelvar {
namespace {

using namespace test;

class Trees : public SmallCompany {
protected:
    Trees() {
        server.execute(R"(
            DELETE FROM GN_ANIVE; DELETE FROM GN_NIVEL; DELETE FROM GN_ARBOL;
            INSERT INTO GN_ARBOL (COD_EMPR, COD_ARBO, IDE_ARBO, NOM_ARBO, CAP_FIJA) VALUES
                (1, 1, 'BI', 'Planta', 'S'), (1, 2, 'BI', 'Borrador', 'N'), (2, 1, 'BI', 'Otra', 'S');
            INSERT INTO GN_ANIVE (COD_EMPR, COD_ARBO, IDE_ARBO, RMT_ANIV, RMT_ANTE, NUM_NIVE,
                                  COD_NIVE, IDE_NIVE, EST_ACTI, PER_MOVI) VALUES
                (1, 1, 'BI', 1, 0, 1, 1, 1, NULL, 'S'),
                (1, 1, 'BI', 2, 1, 2, 5, 2, 'N', 'S'),
                (1, 1, 'BI', 3, 2, 3, 12, 3, ' ', 'S'),
                (1, 1, 'BI', 4, 3, 4, 712, 4, NULL, 'S'),
                (1, 1, 'BI', 5, 1, 2, 6, 5, 'S', 'S'),
                (1, 1, 'BI', 6, 5, 3, 1, 6, NULL, 'S'),
                (1, 1, 'BI', 7, 1, 9, 1, 7, NULL, 'S'),
                (1, 1, 'BI', 8, 9, 3, 1, 8, NULL, 'N'),
                (1, 1, 'BI', 9, 8, 3, 2, 9, NULL, 'N'),
                (2, 1, 'BI', 1, 0, 1, 3, 1, NULL, 'S');
            INSERT INTO GN_NIVEL (COD_EMPR, COD_ARBO, IDE_ARBO, NUM_NIVE, COD_NIVE, IDE_NIVE, NOM_NIVE)
                SELECT COD_EMPR, COD_ARBO, IDE_ARBO, NUM_NIVE, COD_NIVE, IDE_NIVE,
                       'Área ' || RMT_ANIV || ' ' FROM GN_ANIVE)");
        button.DataBaseName = &session.DCOMCnction;
    }

    static QString selectedIn(const QTreeWidget* tree) {
        return tree->selectedItems().isEmpty() ? QString() : tree->selectedItems()[0]->text(0);
    }

    void pick(std::optional<int> tree, std::function<void(QWidget*)> drive) {
        user.onDialog("FrmGnArbol", std::move(drive));
        button.EjecutarFrmNiveles(1, tree, "BI");
    }

    QTreeWidget view;
    TDtmGnArbol trees{session.DCOMCnction};
    TVxNivel button{"VxNivel1"};
};

INSTANTIATE_TEST_SUITE_P(, Trees, testing::ValuesIn(kBothEngines), backendName);

TEST_P(Trees, PositioningLoadsTheBranchesOnItsWay) {
    trees.AbrirArbol(1, "bi");
    EXPECT_EQ(trees.QryGnArbol.rowCount(), 2);
    trees.CargarArbol(TDtmGnArbol::KeepLoaded, {1, 1, "BI"}, &view);
    ASSERT_EQ(view.topLevelItemCount(), 1);
    EXPECT_EQ(view.topLevelItem(0)->childCount(), 0);

    EXPECT_TRUE(trees.UbicarNodo(4));
    EXPECT_EQ(selectedIn(&view), "[712-4] Área 4");
    EXPECT_TRUE(view.currentItem()->parent()->parent()->isExpanded());
    trees.CargarArbol(TDtmGnArbol::KeepLoaded, {1, 1, "BI "}, &view);
    EXPECT_EQ(selectedIn(&view), "[712-4] Área 4");

    // None, unknown, of a level that does not exist, and in a cycle of parents.
    for (const int id : {0, 99, 7, 8}) {
        EXPECT_FALSE(trees.UbicarNodo(id)) << id;
        EXPECT_EQ(selectedIn(&view), "");
    }

    trees.AbrirArbol(2, "BI");
    EXPECT_TRUE(trees.UbicarNodo({2, 1, "BI"}, &view, 1));
    EXPECT_EQ(selectedIn(&view), "[3-1] Área 1");
}

TEST_P(Trees, RowGetsTheCodesAndNamesOfItsPath) {
    static constexpr Column kColumns[] = {
        {"RMT_NIVE", Type::Int32},
        {"COD_NIV2", Type::Int16},
        {"COD_NIV3", Type::Int16},
        {"COD_NIV5", Type::Int16},
        {"DtfNmbNiv2", Type::Text, nullptr, Calculated},
        {"DtfNmbNiv3", Type::Text, nullptr, Calculated},
        {"DtfCodNiveles", Type::Text, nullptr, Calculated},
    };
    DataSet rows("Qry");
    rows.addFields(kColumns);
    rows.onCalcFields.add([&] { trees.CalcNomNiveles(rows, rows["RMT_NIVE"].asInt(), 1); });
    rows.open();
    rows.append();
    rows["RMT_NIVE"].set(4);
    rows["COD_NIV5"].set(9);
    trees.AbrirArbol(1, "BI");
    trees.AsignarCodNive(rows);
    EXPECT_EQ(rows["COD_NIV3"].asInt(), 12);
    EXPECT_EQ(rows["COD_NIV5"].asInt(), 0);

    rows["COD_NIV3"].set(13);
    EXPECT_EQ(rows["DtfNmbNiv2"].asString(), "Área 2");
    EXPECT_EQ(rows["DtfNmbNiv3"].asString(), "");
    EXPECT_EQ(rows["DtfCodNiveles"].asString(), "050127100000000");
}

TEST_P(Trees, PickerOpensActiveBranchesAndGivesThePath) {
    pick(1, [&](QWidget* picker) {
        click(picker, "BitBtnAceptar");
        EXPECT_EQ(takeError(), "Debe seleccionar un nivel del árbol válido...");
        auto* tree = child<QTreeWidget>(picker, "vstGnArbol");
        tree->setFocus();
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down})
            press(key);
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);  // without the inactive 5
        click(picker, "BitBtnAceptar");
        EXPECT_EQ(static_cast<TFrmGnArbol*>(picker)->gStNomNivParent, "Área 1 - Área 2 - Área 3");
    });
    EXPECT_TRUE(button.BtnOK);
    EXPECT_EQ(button.Niveles, (TArInNiveles{3, 1, 2, 3}));

    pick(1, [](QWidget*) { press(Qt::Key_Escape); });
    EXPECT_FALSE(button.BtnOK);
    EXPECT_EQ(button.Niveles[0], 3);

    pick(1, [&](QWidget* picker) {
        child(picker, "vstGnArbol")->setFocus();
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_Return})
            press(key);
    });
    EXPECT_EQ(button.Niveles, (TArInNiveles{7, 1}));  // its level 9 has no place
}

TEST_P(Trees, PickerSearchesTheWholeTreeInOrder) {
    pick({}, [&](QWidget* picker) {
        click(picker, "ChkBuscar");
        EXPECT_EQ(takeError(), "Debe seleccionar un árbol...");
        auto* choice = child<QComboBox>(picker, "DBCmbNomArbo");
        EXPECT_EQ(choice->count(), 1);
        choice->setCurrentIndex(0);
        click(picker, "ChkBuscar");
        click(picker, "SpdBtnBuscar");
        EXPECT_TRUE(takeError().startsWith("Debe seleccionar un campo"));

        const auto* tree = child<QTreeWidget>(picker, "vstGnArbol");
        child<QComboBox>(picker, "CmbCampo")->setCurrentText("Nombre");
        fill(picker, "EdtFiltro", "área");
        QString matches;
        for (int i = 0; i < 7; ++i) {
            click(picker, "SpdBtnBuscar");
            matches += selectedIn(tree).right(1) + ',';
        }
        EXPECT_EQ(matches, "1,2,3,4,6,,1,");  // 6 is a root, since its parent is inactive
        EXPECT_EQ(user.takeTexts(), QStringList{"No se encontraron más coincidencias"});

        child<QComboBox>(picker, "CmbCampo")->setCurrentText("Nivel");
        fill(picker, "EdtFiltro", "x4\n\n");
    });
    EXPECT_EQ(button.Arbol, 1);
    EXPECT_EQ(button.Niveles, (TArInNiveles{4, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace pelvar
