/*
 * Checks the print preview, opened from the button of the selection and from a saved report of the
 * user, by reading the text of the PDF exported from it. Both tests go through `previewed`, which
 * sets the answers to the dialogs, runs the action that opens the preview and reads the file back.
 */
#include <QFileDialog>
#include <QLineEdit>

#include "support/read_back.h"
#include "support/test_module.h"

namespace pelvar::test {
namespace {

struct ScreenReports : ::testing::Test {
    TestServer server;
    User user;

    // The text of the PDF that the user exports from the preview which `open` shows.
    QString previewed(const std::function<void()>& open) {
        const QString path = scratchPath("reporte.pdf");
        // Set before open() runs, and the export's answer before the click that asks for it. Both
        // hold `path` by reference, so they have to be used before this function returns.
        user.onDialog("FrmVistaPrevia", [&](QWidget* preview) {
            user.onDialog("DlgExportarReporte",
                          [&](QWidget* dialog) { fill(dialog, "fileNameEdit", path + '\n'); });
            click(preview, "BtnPdf");
        });
        open();
        // Without a page this gives an empty text, so the caller's checks fail instead of reading
        // past the list.
        return pdfPages(path).value(0).join('|');
    }
};

TEST_F(ScreenReports, ThePreviewButtonShowsTheSelection) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kCordero)});
    user.onDialog("FrmMenu", [](QWidget* dialog) { click(dialog, "BitBtn1"); });
    const QString text = previewed([&] { click(module.screen, "spbPreview"); });
    EXPECT_TRUE(text.contains("79100002 - CORDERO FERNANDO")) << text.toStdString();
    EXPECT_TRUE(text.contains("Número de Registros: 2")) << text.toStdString();
}

TEST_F(ScreenReports, AUserReportRunsFromTheMenuOfTheNextLoad) {
    {
        const LoadedModule module(server, {.filter = ofEmployee(demo::kCordero)});
        user.onDialog("FrmUDRepor", [](QWidget* form) {
            child(form, "VxLCDisp")->setFocus();
            type("Identificación");
            for (const char* button : {"SpeedButton1", "BitBtn5", "BitBtnGuardar"})
                click(form, button);
        });
        click(module.screen, "SpdBttnReportes");
        user.takeTexts();
    }
    const LoadedModule module(server);
    module.query(user, {{"Identificación", "52100004"}});
    const QString text = previewed([&] { trigger(module.screen, "MnuReportes1"); });
    EXPECT_TRUE(text.contains("Identificación|52100004|")) << text.toStdString();
}

}  // namespace
}  // namespace pelvar::test
