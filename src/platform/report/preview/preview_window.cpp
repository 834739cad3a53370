/*
 * Puts the pages, their outline and the tools in one window, with the PageView as the keeper of
 * the document and the position. The tools act on the view, and its onScroll leads back to
 * showPosition(), which refreshes the page number without moving the view again. The zoom list is
 * the source of the zoom: applyZoom() reads it anew whenever the choice, the size of the view or
 * the document changes. Reports opened from a file get a window of their own.
 */
#include "platform/report/preview/preview_window.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QShortcut>
#include <QSplitter>

#include "platform/report/output/paper.h"
#include "platform/report/output/spreadsheet.h"
#include "platform/report/page_setup_dialog.h"
#include "platform/report/preview/page_file.h"
#include "platform/report/tools.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar::report {
namespace {

// In the zoom list, the entries that are no percentage.
constexpr int kPageWidth = -1;
// Both are negative, so they cannot be taken for one of the percentages in the same list.
constexpr int kWholePage = -2;

}  // namespace

PreviewWindow::PreviewWindow(Document document, Rerun rerun, QWidget* parent)
    : QDialog(parent),
      rerun_(std::move(rerun)),
      view_(named("Paginas", new PageView(std::move(document)))),
      outline_(new OutlineTree),
      outlineButton_(tool("BtnEsquema", "VxNivel", "Es&quema", "Mostrar el esquema de los grupos",
                          [this] { showOutline(); })),
      pageNumber_(named("EdtPagina", new QSpinBox)),
      pageCount_(label("LblPaginas")),
      zoom_(named("CmbZoom", new QComboBox)),
      sought_(named("EdtBuscar", new QLineEdit)) {
    setObjectName("FrmVistaPrevia");
    setWindowTitle("Presentación Preliminar");
    auto* tools = row({fileTools(), outputTools(), stretch, pageTools(), stretch, findTools(),
                       tool("BtnCerrar", "cerrar", "&Cerrar", "Cerrar", [this] { reject(); })});
    tools->setContentsMargins(6, 4, 6, 4);
    tools->setSpacing(10);
    auto* pages = named("SplEsquema", new QSplitter);
    pages->addWidget(outline_);
    pages->addWidget(view_);
    pages->setStretchFactor(1, 1);
    pages->setSizes({230, 900});
    setLayout(tight(column({tools, grow(pages)}), 0));
    fitOnScreen(this, {1140, 900});

    outline_->onChoice = [this](const OutlineEntry& entry) {
        view_->showPlace(entry.page, entry.top);
    };
    // Filling the tree raises no choice, so the view stays where it is.
    outline_->setOutline(view_->document().outline);
    showOutline();

    view_->onScroll.add(this, [this] { showPosition(); });
    // The two fitting zooms depend on the size of the viewport and must be worked out again with
    // it; a percentage is simply set once more.
    onEvent(view_->viewport(), QEvent::Resize, [this] { applyZoom(); });
    view_->setFocus();
    // The view has not scrolled yet, so the page number and the count are filled in by hand.
    showPosition();
}

QLayout* PreviewWindow::fileTools() {
    outlineButton_->setCheckable(true);
    outlineButton_->setChecked(true);
    return tight(row({
        tool(
            "BtnAbrir", "abrir", {}, "Abrir un reporte guardado", [this] { load(); },
            QKeySequence::Open),
        tool(
            "BtnGuardar", "guardar", {}, "Guardar el reporte", [this] { save(); },
            QKeySequence::Save),
        outlineButton_,
    }));
}

QLayout* PreviewWindow::outputTools() {
    // Makes the handler of an export button: it asks for a path, with a name such as Reporte.pdf
    // suggested, and passes the document to write. An empty path means the user cancelled. The
    // handler outlives this function, so it copies what it needs.
    const auto exporting = [this](const char* filter, const char* suffix, auto write) {
        return [=, this] {
            const QString path = askFileToSave(this, "DlgExportarReporte", "Exportar Reporte",
                                               filter, QString("Reporte.") + suffix);
            if (!path.isEmpty()) {
                // Set only after the file dialog has closed, and undone on leaving the block, also
                // when write throws.
                const ScopedCursor hourglass;
                write(view_->document(), path);
            }
        };
    };
    auto* pageSetup =
        tool("BtnPagina", "confprint", "&Página", "Preparar Página", [this] { changePage(); });
    pageSetup->setEnabled(bool(rerun_));  // pages from a file have no design to lay out again
    return tight(row({
        tool(
            "BtnImprimir", "printer", "&Imprimir", "Imprimir",
            [this] { printWithDialog(view_->document(), this); }, QKeySequence::Print),
        tool("BtnPdf", "pdf", "P&DF", "Exportar a PDF",
             exporting("Documento PDF (*.pdf)", "pdf", exportPdf)),
        tool("BtnExcel", "excel", "&Excel", "Exportar a Excel",
             exporting("Libro de Excel (*.xlsx)", "xlsx", exportSpreadsheet)),
        pageSetup,
    }));
}

QLayout* PreviewWindow::pageTools() {
    pageNumber_->setToolTip("Número de Página");
    pageNumber_->setButtonSymbols(QSpinBox::NoButtons);
    pageNumber_->setAlignment(Qt::AlignCenter);
    pageNumber_->setMinimumWidth(48);
    // Without this, typing 12 would go to page 1 on the first digit.
    pageNumber_->setKeyboardTracking(false);
    // The box counts pages from 1, the view from 0.
    onSignal(pageNumber_, &QSpinBox::valueChanged, [this](int page) { view_->showPage(page - 1); });

    for (const int percent : {50, 75, 100, 125, 150, 200})
        zoom_->addItem(QString("%1 %").arg(percent), percent);
    zoom_->addItem("Ancho de página", kPageWidth);
    zoom_->addItem("Página completa", kWholePage);
    // Done before the signal is connected, as the first item added had already made itself current
    // and would have set the zoom to 50 %. The choice of 100 matches the zoom of 1 that a new view
    // starts with.
    zoom_->setCurrentIndex(zoom_->findData(100));
    zoom_->setToolTip("Zoom");
    onSignal(zoom_, &QComboBox::currentIndexChanged, [this] { applyZoom(); });

    // Needs no check at either end, because showPage() keeps the number within the document.
    const auto moving = [this](int pages) {
        return [=, this] { view_->showPage(view_->currentPage() + pages); };
    };
    return tight(
        row({tool("BtnPrimera", "dbn_PRIMERO", {}, "Primera Página",
                  [this] { view_->showPage(0); }),
             tool("BtnAnterior", "dbn_ANTERIOR", {}, "Página Anterior", moving(-1)), pageNumber_,
             pageCount_, tool("BtnSiguiente", "dbn_PROXIMO", {}, "Página Siguiente", moving(1)),
             tool("BtnUltima", "dbn_ULTIMO", {}, "Última Página",
                  [this] { view_->showPage(view_->pageCount() - 1); }),
             zoom_}),
        4);
}

QLayout* PreviewWindow::findTools() {
    sought_->setPlaceholderText("Buscar");
    sought_->setMaximumWidth(170);
    onSignal(sought_, &QLineEdit::returnPressed, [this] { find(); });
    onSignal(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, [this] {
        sought_->setFocus();
        // With the old text selected, typing replaces it.
        sought_->selectAll();
    });
    return tight(row({sought_, tool(
                                   "BtnBuscar", "VXPFIELD", {}, "Buscar Siguiente (F3)",
                                   [this] { find(); }, Qt::Key_F3)}));
}

void PreviewWindow::save() {
    const QString path = askFileToSave(this, "DlgGuardarReporte", "Guardar Reporte",
                                       kPageFileFilter, QString("Reporte.") + kPageFileSuffix);
    if (!path.isEmpty()) {
        const ScopedCursor hourglass;
        savePages(view_->document(), path);
    }
}

// Opens the file in a second window over this one, which keeps its own report. The new window has
// no way to lay the report out again, so its page setup button is disabled.
void PreviewWindow::load() {
    const QString path = askFileToOpen(this, "DlgAbrirReporte", "Abrir Reporte",
                                       QString(kPageFileFilter) + ";;" + kAllFiles);
    if (path.isEmpty())
        return;
    // Declared outside the block so that the window outlives the hourglass, which must be gone
    // before exec() waits for the user. If loading fails, the exception leaves before any window
    // is shown.
    std::optional<PreviewWindow> loaded;
    {
        const ScopedCursor hourglass;
        loaded.emplace(loadPages(path), Rerun{}, this);
    }
    // Only the part before the first separator is kept, so that opening one file from the window
    // of another replaces the name instead of adding to it.
    loaded->setWindowTitle(windowTitle().section(" - ", 0, 0) + " - " + QFileInfo(path).fileName());
    loaded->exec();
}

// The outline stands beside the pages while the button is down, when the report has groups.
void PreviewWindow::showOutline() {
    const bool hasGroups = !view_->document().outline.empty();
    outlineButton_->setEnabled(hasGroups);
    // The button keeps its state while it is disabled, so the outline comes back as the user left
    // it once a report has groups.
    outline_->setVisible(hasGroups && outlineButton_->isChecked());
}

void PreviewWindow::changePage() {
    if (const auto page = askPageSetup(view_->document().setup, this)) {
        // The report is laid out in full before the view changes, so an exception from rerun_
        // leaves the old pages in place. The button is disabled without a rerun_, so it can be
        // called here.
        view_->setDocument(rerun_(*page));
        // The entries hold page numbers of the old layout, so the outline is replaced along with
        // the pages.
        outline_->setOutline(view_->document().outline);
        showOutline();
        // The paper may have another size, which changes the zoom that fits it.
        applyZoom();
    }
}

void PreviewWindow::applyZoom() {
    switch (const int choice = zoom_->currentData().toInt()) {
    case kPageWidth: return view_->setZoom(view_->zoomForWidth());
    case kWholePage: return view_->setZoom(view_->zoomForPage());
    // The list holds percentages, so 150 becomes a zoom of 1.5.
    default: return view_->setZoom(choice / 100.0);
    }
}

void PreviewWindow::showPosition() {
    // Both calls below can change the value, and the signal would make the view jump to the top of
    // a page while the user is scrolling through it.
    const QSignalBlocker quiet(pageNumber_);
    pageNumber_->setRange(1, view_->pageCount());
    pageNumber_->setValue(view_->currentPage() + 1);
    pageCount_->setText(QString("de %1").arg(view_->pageCount()));
}

void PreviewWindow::find() {
    // With nothing typed, the button and F3 only lead to the box.
    if (sought_->text().isEmpty())
        sought_->setFocus();
    else if (!view_->findNext(sought_->text()))
        inform(this, QString("No se encontró el texto '%1'.").arg(sought_->text()));
}

}  // namespace pelvar::report
