/*
 * Feeds SELECT texts to a client data set and checks the DELETE that Selection derives from each
 * for the engine given, after first checking the error raised while no main table is named.
 */
#include "framework/group/selection.h"
#include "support/testing.h"

namespace pelvar::test {
namespace {

TEST(Selection, StatementsKeepLiteralsAndReachOnlyTheSelectedRows) {
    const struct {
        const char* select;
        const char* engine;
        const char* remove;
    } cases[] = {
        {"SELECT * FROM NM_ZELVO PR WHERE pr.obs = 'pr.Uno' ORDER BY PR.X", "PG",
         "DELETE NM_ZELVO WHERE OBS = 'pr.Uno'"},
        {"SELECT * FROM NM_ZELVO PR", "PG", "DELETE NM_ZELVO"},
        {"SELECT PR.* FROM NM_ZELVO PR, BI_EMPLE E WHERE E.A = 1 OR E.B = 2", "MSSQL",
         "DELETE MNTB FROM NM_ZELVO MNTB WHERE EXISTS(SELECT PR.RMT FROM NM_ZELVO PR, BI_EMPLE E "
         "WHERE (E.A = 1 OR E.B = 2) AND MNTB.RMT = PR.RMT)"},
        {"SELECT * FROM NM_ZELVO PR WHERE PR.A IN (SELECT A FROM T)", "PG",
         "DELETE FROM NM_ZELVO MNTB WHERE EXISTS(SELECT PR.RMT FROM NM_ZELVO PR "
         "WHERE PR.A IN (SELECT A FROM T) AND MNTB.RMT = PR.RMT)"},
    };
    HxClientDataSet rows("Qry", nullptr);
    // The key field gives the RMT column that ties MNTB to PR when the delete goes through EXISTS.
    rows.addField({"rmt", Type::Int32, nullptr, Key});
    EXPECT_EQ(errorOf([&] { Selection(rows, "PG"); }),
              "No se ha asignado la tabla principal en la consulta del programa.");
    rows.HxMainTable = "nm_zelvo";
    for (const auto& [select, engine, remove] : cases) {
        rows.SetCommandText(select);
        // White space is collapsed first, so only the wording of the statement is compared.
        EXPECT_EQ(Selection(rows, engine).GenerarSqlBorrado().text.simplified(), remove);
    }
}

}  // namespace
}  // namespace pelvar::test
