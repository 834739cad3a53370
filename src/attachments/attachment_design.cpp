// The widgets of the attachments form.
#include <QHeaderView>
#include <QStatusBar>

#include "attachments/attachment_form.h"
#include "attachments/local_files.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// These are tab indexes, so their order must match that of the addTab calls in design().
enum Page { ListPage, TypesPage };

// The code column is read-only by itself as well as through the grid. HabilitarBotones lifts the
// grid's readOnly for a URL, and then only the name column can be edited.
TPelvarDBgrid* codeAndNameGrid(const char* name, DataSource& source, const char* code,
                               const char* text) {
    auto* grid = new TPelvarDBgrid(name, &source);
    grid->setColumns({{.fieldName = code, .readOnly = true}, {.fieldName = text}});
    grid->readOnly = true;
    grid->allowAppend = false;
    grid->horizontalHeader()->setStretchLastSection(true);
    // A row is chosen whole, so Tab has no cell to go to: it leaves, as Ctrl+Tab does in any grid.
    filterEvents(grid, grid, [](QObject*, QEvent* event) {
        // The event is changed in place and passed on by returning false, so the grid handles it
        // as Ctrl+Tab.
        if (isKeyPress(event, {Qt::Key_Tab, Qt::Key_Backtab}))
            static_cast<QKeyEvent*>(event)->setModifiers(Qt::ControlModifier);
        return false;
    });
    return grid;
}

}  // namespace

// Called by the constructor once list_ exists and DtsGnAdjun is connected, because the pages bind
// to the data sources and statusBar() asks for the service.
void TFrmAdjuntar::design() {
    setObjectName("FrmAdjuntar");
    setWindowTitle("Archivos adjuntos");
    PageControl1 = named("PageControl1", new QTabWidget);
    PageControl1->addTab(listPage(), "Lista de Archivos adjuntos");
    PageControl1->addTab(typesPage(), "Tipos de Documentos");
    setLayout(column({grow(PageControl1), statusBar()}));
    // Has to follow both pages, since it gives the focus to one of their grids.
    showTypes(false);
    resize(810, 380);
}

// The buttons that HabilitarBotones switches are kept in members. BtnCerrar is not, and stays
// enabled whatever the rights or the state of the service.
QWidget* TFrmAdjuntar::listPage() {
    DbgDetalle = codeAndNameGrid("DbgDetalle", DtsGnAdjun, "ADJ_CONT", "ADJ_NOMB");
    QLayout* buttons = column({
        btnAdicionar =
            pushButton("btnAdicionar", "Adicionar", "agregar", [this] { btnAdicionarClick(); }),
        btnDescargar =
            pushButton("btnDescargar", "Descargar", "guardar", [this] { btnDescargarClick(); }),
        btnDescargarTodo = pushButton("btnDescargarTodo", "Descargar Todo", "carpeta",
                                      [this] { DescargarTodos(this, *list_); }),
        btnAbrir = pushButton("btnAbrir", "Abrir", "abrir", [this] { btnAbrirClick(); }),
        btnEliminar =
            pushButton("btnEliminar", "Eliminar", "quitar", [this] { btnEliminarClick(); }),
        btnEliminarTodo = pushButton("btnEliminarTodo", "Eliminar Todo", "borrar",
                                     [this] { btnEliminarTodoClick(); }),
        stretch,
        pushButton("BtnCerrar", "Cerrar", "cerrar", [this] { BtnCerrarClick(); }),
    });
    return panel("TbShtAdjuntos", row({grow(DbgDetalle), buttons}));
}

// A double click, Enter and the Adicionar button all lead to attachFile(), which reads the
// document type from the row selected here.
QWidget* TFrmAdjuntar::typesPage() {
    DBGrdTipDocu = codeAndNameGrid("DBGrdTipDocu", HxDtSrcBiDocum, "COD_DOCU", "NOM_DOCU");
    onSignal(DBGrdTipDocu, &QTableView::doubleClicked, [this] { attachFile(); });
    filterEvents(DBGrdTipDocu, this, [this](QObject*, QEvent* event) {
        if (!isEnterPress(event))
            return false;
        attachFile();
        // Ends the key press here, so that it does not go on to the grid or to the dialog, where
        // Enter may press a default button.
        return true;
    });
    QLabel* heading =
        label("Label1", "Seleccione Tipo de Documento asociado al archivo a adjuntar..");
    setBold(heading);
    QLayout* buttons = column({
        pushButton("BitBtnAddNativeStorage", "Adicionar", "agregar", [this] { attachFile(); }),
        pushButton("BtBtnCancelStorage", "Cancelar", "cancelar", [this] { showTypes(false); }),
        stretch,
    });
    return panel("TbShtDocumentos", column({heading, grow(row({grow(DBGrdTipDocu), buttons}))}));
}

QWidget* TFrmAdjuntar::statusBar() {
    auto* bar = named("SttBOnlineService", new QStatusBar);
    bar->setSizeGripEnabled(false);
    bar->addWidget(serviceState_ = label("SttBOnlineServicePanel0"), 1);
    bar->addPermanentWidget(serviceOk_ = label("SttBOnlineServicePanel1"));
    serviceState_->setWordWrap(true);
    // Without a service the bar is hidden but its labels still exist.
    if (!service())
        bar->hide();
    return bar;
}

// Shows one page at a time, so the user cannot switch tabs by hand: with true, the list is hidden
// and the types grid gets the focus. The focus is set last, when the grid's page is the current
// one.
void TFrmAdjuntar::showTypes(bool shown) {
    PageControl1->setTabVisible(ListPage, !shown);
    PageControl1->setTabVisible(TypesPage, shown);
    PageControl1->setCurrentIndex(shown ? TypesPage : ListPage);
    (shown ? DBGrdTipDocu : DbgDetalle)->setFocus();
}

}  // namespace pelvar
