/*
 * Checks that an export statement is run under the condition of the data set on the screen and is
 * refused when its columns or its rows do not suit. The fixture opens that screen on two
 * employees. StatementRows takes one statement directly; the list of details keeps data sets with
 * their titles and opens one for the screen on request.
 */
#include "export/detail_exports.h"
#include "export/statement_rows.h"
#include "support/test_session.h"

namespace pelvar::test {
namespace {

struct ExportStatements : ::testing::Test {
    TestServer server;
    TestSession session{server};
    HxClientDataSet screen{"QryPantalla", &session.DCOMCnction};

    ExportStatements() {
        // The OR matters: added without brackets to a detail's own condition, it would let a row
        // past that condition.
        screen.openStatement(
            "SELECT * FROM NM_ZELVO PR WHERE PR.COD_EMPL = :A OR PR.COD_EMPL = :B ORDER BY "
            "PR.COD_EMPL DESC",
            {{"A", demo::kIngrid}, {"B", demo::kClerk}});
    }
};

TEST_F(ExportStatements, AStatementThatDoesNotSuitTheScreenIsRefused) {
    const auto refusal = [&](const char* statement) {
        return errorOf([&] { StatementRows(session, statement, screen, nullptr); });
    };
    EXPECT_EQ(refusal("SELECT PR.COD_EMPL FROM NM_ZELVO PR"), "");
    EXPECT_TRUE(
        refusal("SELECT E.BMP_REPO FROM NM_ZELVO PR, GN_EMPRE E").contains("campos Binarios"));
    EXPECT_TRUE(refusal("SELECT PR.COD_EMPL AS OTRO FROM NM_ZELVO PR").startsWith("La estructura"));
    server.execute("DELETE FROM NM_ZELVO");
    EXPECT_EQ(refusal("SELECT PR.COD_EMPL FROM NM_ZELVO PR"),
              "No se han encontrado registros para exportar.");
}

TEST_F(ExportStatements, AScreenThatWasNeverQueriedDoesNotExportTheWholeCompany) {
    // A condition that no row meets must be carried over like any other, because the exported
    // statement has no WHERE of its own and would return the whole table.
    for (const QString condition : {"PR.COD_EMPR = 1 AND 1=0", "1=0"}) {
        screen.openStatement("SELECT * FROM NM_ZELVO PR WHERE " + condition);
        EXPECT_EQ(errorOf([&] {
                      StatementRows(session, "SELECT PR.COD_EMPL FROM NM_ZELVO PR", screen,
                                    nullptr);
                  }),
                  "No se han encontrado registros para exportar.");
    }
}

TEST_F(ExportStatements, ADetailTakesTheScreensConditionAfreshEachTime) {
    HxClientDataSet detail("QryDetalle", &session.DCOMCnction);
    detail.SetCommandText("SELECT PR.NOM_EMPL FROM BI_EMPLE PR WHERE PR.NOM_EMPL <> :SIN");
    QString left = "nadie";
    TVxDatasetToExportList list;
    // Runs at each opening and captures left by reference, so the second call of names() excludes
    // NOHORA without a new Add.
    list.Add(detail, " Empleados ", [&](auto& item) { item.DataSet->params()["SIN"].set(left); });
    list.Add(detail, "Repetido");
    EXPECT_EQ(list.Titulos({"Estándar", "  "}), QStringList({"Estándar", "Empleados"}));

    const auto names = [&] {
        QStringList found;
        list[0].openFor(screen).forEachRow([&] { found << detail["NOM_EMPL"].asString(); });
        return found.join(' ');
    };
    EXPECT_EQ(names(), "NOHORA INGRID");
    left = "NOHORA";
    EXPECT_EQ(names(), "INGRID");
    list.remove(detail);
    EXPECT_TRUE(list.isEmpty());
}

}  // namespace
}  // namespace pelvar::test
