/*
 * Checks that a vacation with a stored file refuses to be deleted until the file is removed
 * through the attachments form.
 */
#include "support/test_module.h"

namespace pelvar::test {
namespace {

TEST(ScreenAttachments, AVacationShowsTheFilesStoredUnderItsKeyAndCannotBeDeleted) {
    const TestServer server;
    // The file's key, 1_9001_52100004_1_1_1, contains the row's number and employee, so the row is
    // given number 9001 before the module loads it.
    server.execute(
        "UPDATE NM_ZELVO SET RMT_VACA = 9001 WHERE COD_EMPL = 52100004;"
        "INSERT INTO GN_RADJU (COD_EMPR, RAD_CONT, RAD_TABL, PRO_CODI, RAD_LLAV)"
        " VALUES (1, 7, 'nm_zelvo', 'VxNmZelvo', '1_9001_52100004_1_1_1');"
        "INSERT INTO GN_ADJUN (COD_EMPR, RAD_CONT, ADJ_CONT, ADJ_NOMB, ADJ_TIPO)"
        " VALUES (1, 7, 1, 'carta.pdf', 'A')");
    User user;
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});

    click(module.screen, "VxNvgdrFrmDelete");
    EXPECT_EQ(user.takeTexts().filter("Existen archivos adjuntos asociados").size(), 1);
    EXPECT_EQ(module.rowCount(), 1);

    // The button shows in one view only, so the view is switched if it is hidden.
    if (!child(module.screen, "AdjButton1")->isVisible())
        click(module.screen, "SpeedButton1");
    user.onDialog("FrmAdjuntar", [](QWidget* form) { click(form, "btnEliminar"); });
    click(module.screen, "AdjButton1");
    EXPECT_EQ(user.takeTexts(), QStringList{"Esta seguro de borrar el Archivo \"carta.pdf\"?"});
    click(module.screen, "VxNvgdrFrmDelete");
    EXPECT_EQ(module.rowCount(), 0);
}

}  // namespace
}  // namespace pelvar::test
