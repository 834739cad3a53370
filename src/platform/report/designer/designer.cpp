/*
 * Builds the window for editing a template: a toolbar, the catalog tree, and pages for layout,
 * script and, given a query server, queries. The widgets share one draft; edits go into it, and
 * its onChange brings them up to date. Text still being typed is not in the draft yet, so the
 * tools, accepting and cancelling call finishTyping first. Accepting leaves the result in
 * design(), and cancelling compares it with the initial template.
 */
#include "platform/report/designer/designer.h"

#include <QFontDatabase>
#include <QShortcut>
#include <QSplitter>

#include "platform/report/designer/canvas.h"
#include "platform/report/designer/inspector.h"
#include "platform/report/designer/query_page.h"
#include "platform/report/page_setup_dialog.h"
#include "platform/report/tools.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar::report {
namespace {

constexpr char kScriptHelp[] =
    "JavaScript. La función NombreOnBeforePrint() se ejecuta antes de imprimir la banda o el "
    "objeto con ese nombre. Por ejemplo:\n"
    "function MasterData1OnBeforePrint() { Memo2.Bold = QryDatos.VAL_PAGO > 0; }";

QStringList namesIn(const Environment& environment) {
    QStringList names = {"PAGE", "DATE", "TIME", "SUM", "COUNT"};
    for (const auto& [name, open] : environment.dataSets)
        names << name;
    for (const Function& function : environment.functions)
        names << function.name;
    return names;
}

}  // namespace

// The draft must be declared before the catalog, and both before the tree, since each is built on
// the ones before it.
Designer::Designer(const Template& design, const Environment& environment, QWidget* parent)
    : QDialog(parent),
      initial_(design),
      draft_(design, namesIn(environment)),
      catalog_(draft_, environment),
      tree_(new CatalogTree(draft_, catalog_)),
      pages_(named("Hojas", new QTabWidget)) {
    setObjectName("FrmDisenador");
    setWindowTitle("Diseñador de Reportes");
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    pages_->addTab(layoutPage(), "Diseño");
    pages_->addTab(scriptPage(), "Código");
    if (environment.queryServer)
        pages_->addTab(new QueryPage(draft_, catalog_), "Consultas");
    auto* body = new QSplitter;
    body->addWidget(tree_);
    body->addWidget(pages_);
    body->setStretchFactor(1, 1);
    body->setSizes({150, 1080});

    auto* help = label("LblTeclas",
                       "Flechas: seleccionar.   Ctrl + flechas: mover.   "
                       "Mayús + flechas: cambiar el tamaño.   Supr: borrar.");
    auto* ok = pushButton("BtnAceptar", "&Aceptar", "aceptar", [this] {
        // Must come before accept, or the text in the focused editor would be missing from the
        // result.
        finishTyping();
        accept();
    });
    auto* cancel = pushButton("BtnCancelar", "&Cancelar", "cancelar", [this] { reject(); });
    setLayout(column({tools(), grow(body), row({help, stretch, ok, cancel})}));
    layout()->setContentsMargins(6, 4, 6, 6);
    fitOnScreen(this, {1500, 860});

    // A query that fails shows its error when it is tried, or when the report runs.
    for (const QueryDefinition& query : design.queries)
        try {
            // The try is inside the loop, so a query that fails merely goes without columns and
            // those after it are still read.
            if (environment.queryServer)
                catalog_.readColumns(query);
        } catch (const Error&) {
        }
}

// The widgets use the draft, so they must go before it.
Designer::~Designer() {
    // Left to the base class, the children would be deleted only after the members were gone.
    // Direct children are enough, as each takes its own with it.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QLayout* Designer::tools() {
    // The work is copied into the returned function, which runs long after tools() has ended.
    const auto action = [this](std::function<void()> work) {
        return [=, this] {
            finishTyping();
            work();
        };
    };
    // Typing is finished before the page changes, while the editor in use still has the focus. The
    // layout page must stay at index 0, which the band menu relies on as well.
    const auto onLayout = [=, this](std::function<void()> work) {
        return action([=, this] {
            pages_->setCurrentIndex(0);
            work();
        });
    };
    Item picture = textItem({}, {0, 0, 64, 48});
    picture.kind = ItemKind::Picture;

    QToolButton* undo = tool("BtnDeshacer", "deshacer", "Deshacer", "Deshacer (Ctrl+Z)",
                             action([this] { draft_.undo(); }), QKeySequence::Undo);
    // Disabled by hand at first, since the handler below runs only when the draft changes.
    undo->setEnabled(false);
    draft_.onChange.add(undo, [=, this] { undo->setEnabled(draft_.canUndo()); });

    return tight(
        row({tool("BtnTexto", "texto", "&Texto", "Agregar un Texto", onLayout([this] {
                      draft_.addItem(textItem("Texto", {0, 0, 96, 15}));
                  })),
             tool("BtnCampo", "lista", "Camp&o", "Agregar el Campo Seleccionado en la Lista",
                  onLayout([this] { tree_->addCurrentEntry(); })),
             tool("BtnImagen", "imagen", "&Imagen", "Agregar una Imagen",
                  onLayout([=, this] { draft_.addItem(picture); })),
             bandTool(), tool("BtnSubir", "arriba", {}, "Subir la Banda", onLayout([this] {
                                  draft_.moveBand(-1);
                              })),
             tool("BtnBajar", "abajo", {}, "Bajar la Banda",
                  onLayout([this] { draft_.moveBand(1); })),
             tool("BtnBorrar", "borrar", "Bo&rrar", "Borrar lo Seleccionado",
                  onLayout([this] { draft_.removeSelected(); })),
             undo, stretch,
             tool("BtnPagina", "confprint", "&Página", "Preparar Página", action([this] {
                      // Without a page from the dialog the draft is left alone, so there is
                      // nothing to undo.
                      if (const auto page = askPageSetup(design().page, this))
                          draft_.change([&](Template& design) { changePage(design, *page); });
                  })),
             tool("BtnVistaPrevia", "presentacion", "&Vista previa", "Presentación Preliminar",
                  action([this] { onPreview(); }))}),
        4);
}

QWidget* Designer::bandTool() {
    QToolButton* button = tool("BtnBanda", "banda", "&Banda", "Agregar una Banda");
    auto* menu = new QMenu(button);
    // The number is the position of the caption and is cast to BandKind below, so bandKindNames
    // must keep the order of that enum. Each menu entry copies the number as it is at that moment.
    for (int kind = 0; const QString& caption : bandKindNames()) {
        addMenuItem(menu, QString("MnuBanda%1").arg(kind), caption, {}, [=, this] {
            pages_->setCurrentIndex(0);
            // With no data sets, value(0) gives an empty name instead of failing.
            draft_.addBand(BandKind(kind), catalog_.dataSets().value(0));
        });
        ++kind;
    }
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

QWidget* Designer::layoutPage() {
    auto* canvas = named("Lienzo", new Canvas(draft_));
    auto* inspector = new Inspector(draft_, catalog_);
    canvas->onEditRequest.add([inspector] { inspector->editContent(); });
    // Bound to the canvas alone, so that Delete pressed in an editor of the inspector erases text
    // and not the selected object.
    onSignal(new QShortcut(Qt::Key_Delete, canvas, nullptr, nullptr, Qt::WidgetShortcut),
             &QShortcut::activated, [this] { draft_.removeSelected(); });

    auto* desk = new QScrollArea;
    desk->setBackgroundRole(QPalette::Mid);
    desk->setFocusPolicy(Qt::NoFocus);
    // The canvas fills a larger desk but never shrinks below the minimum it sets in fitToDesign;
    // beyond that, scroll bars appear.
    desk->setWidgetResizable(true);
    desk->setWidget(canvas);
    auto* page = new QSplitter;
    page->addWidget(desk);
    page->addWidget(inspector);
    page->setStretchFactor(0, 1);
    page->setSizes({800, 1});
    page->setChildrenCollapsible(false);
    return page;
}

QWidget* Designer::scriptPage() {
    const PropertyEditor editor =
        editorFor({.name = "Script", .multiline = true}, QString(), [this](const QVariant& text) {
            // Stores the script through the draft, under the topic "Script", whenever the editor
            // hands over its text.
            draft_.change([&](Template& design) { design.script = text.toString(); }, "Script");
        });
    editor.widget->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor.show(design().script);
    // Follows changes made elsewhere too, such as an undo; the call before it is for the first
    // text, when nothing has changed yet.
    draft_.onChange.add(editor.widget, [=, this] { editor.show(design().script); });
    return panel("PnlCodigo", column({label("LblCodigo", kScriptHelp), editor.widget}));
}

// An editor stores its text when it loses the focus, which a click on a tool does not take.
void Designer::finishTyping() {
    // Taking the focus away makes the editor store its text, and giving it back lets the user type
    // on. The hasFocus test is needed because focusWidget also names a child that would get the
    // focus once the window is active.
    if (QWidget* editor = focusWidget(); editor && editor->hasFocus()) {
        editor->clearFocus();
        editor->setFocus();
    }
}

void Designer::reject() {
    // Without this, text typed last would escape the comparison and be lost without a question.
    finishTyping();
    // Compares contents, so changes that were all undone close the window without asking.
    if (design() == initial_ ||
        confirm(this, "Desea descartar los cambios hechos al diseño?", windowTitle()))
        QDialog::reject();
}

}  // namespace pelvar::report
