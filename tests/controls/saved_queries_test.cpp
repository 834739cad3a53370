#include "controls/query/saved_queries.h"

#include "platform/system/files.h"
#include "platform/system/settings.h"
#include "support/testing.h"

namespace pelvar {
namespace {

using test::errorOf;

TEST(SavedQueries, FileHoldsTheTypedExpressionsAndTheOrder) {
    const SavedQueries queries("FrmX");
    EXPECT_EQ(queries.names(), QStringList());
    EXPECT_EQ(queries.add({{{"PR.A", " in (1,\n2) "}, {"PR.B", " "}, {"PR.C", "='x'"}},
                           {"PR.C - DESC", "PR.A - ASC"}}),
              "SQL001");
    EXPECT_EQ(readFile(homePath("Consultas/TFrmX/SQL001.wqb")),
              "[SQL]\nPR.A=in (1, 2)\nPR.C=='x'\n[ORDER]\n0=PR.C - DESC\n1=PR.A - ASC\n");
    EXPECT_EQ(queries.load("SQL001").expressionOf("pr.c"), "='x'");
    EXPECT_EQ(errorOf([&] { queries.load("SQL002"); }), "No se encontró la consulta \"SQL002\".");
}

TEST(SavedQueries, NewQueryNeverOverwritesAnother) {
    const SavedQueries queries("FrmX");
    for (int i = 1; i <= 256; ++i)
        queries.add({{{"A", QString::number(i)}}, {}});
    ASSERT_TRUE(queries.BorraConsulta("SQL001"));
    EXPECT_EQ(queries.add({}), "SQL257");
    EXPECT_EQ(queries.load("SQL256").expressionOf("A"), "256");
}

TEST(SavedQueries, RenameStaysInTheFolderAndKeepsOtherQueries) {
    const SavedQueries queries("FrmX");
    queries.add({});
    queries.add({});
    for (const char* name : {"../fuera", "a\\b", "", ".oculta", "SQL002"})
        EXPECT_NE(errorOf([&] { queries.rename("SQL001", name); }), "") << name;
    queries.rename("SQL001", "Año 2020");
    EXPECT_EQ(queries.names(), (QStringList{"Año 2020", "SQL002"}));
}

}  // namespace
}  // namespace pelvar
