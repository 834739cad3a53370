// What the master form holds, and what each button and menu entry does.
#include <QMenuBar>

#include "framework/dialogs/configuration_flags.h"
#include "framework/dialogs/linked_libraries.h"
#include "framework/export_menu.h"
#include "framework/help.h"
#include "framework/master_form.h"
#include "framework/suite_libraries.h"
#include "framework/tools_menu.h"
#include "platform/widgets/bound_edits.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

QFrame* separator() {
    auto* line = new QFrame;
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    line->setFixedSize(9, 22);
    return line;
}

}  // namespace

void TfrmFormaMaestro::design() {
    setWindowFlag(Qt::FramelessWindowHint);
    resize(1280, 720);
    QPalette colors;  // a disabled edit is there to be read
    colors.setBrush(QPalette::Disabled, QPalette::Text, colors.text());
    setPalette(colors);

    DBGFrm->ColorFilaA = QColor(251, 251, 251);
    DBGFrm->ColorFoco = QColor(0, 128, 255);
    DBGFrm->confirmDelete = VxNvgdrFrm->ConfirmDelete = false;  // the rights hook asks
    DBQbe1->PermiteFiltro = true;
    ScBFrm->setWidgetResizable(true);
    ScBFrm->setFrameShape(QFrame::NoFrame);
    ScBFrm->setFocusPolicy(Qt::NoFocus);
    PnlGrdFrm->addWidget(ScBFrm);
    PnlGrdFrm->addWidget(DBGFrm);
    showKeysInToolTip(VxNvgdrFrm->button(TVxNavegador::Cancel), Qt::Key_Escape);  // FormKeyPress

    offerKeys();

    auto* datePanel = new AuditDatePanel(rowFilters, this);
    QMenuBar* menu = mainMenu();
    setLayout(tight(
        column({toolBar(datePanel), datePanel, grow(PnlGrdFrm), auditorPanel(), PnlStatus}), 0));
    layout()->setMenuBar(menu);
    layout()->setSizeConstraint(QLayout::SetNoConstraint);  // the host decides the size
}

QMenuBar* TfrmFormaMaestro::mainMenu() {
    auto* bar = named("MMnFrm", new QMenuBar(this));
    bar->setNativeMenuBar(false);

    QMenu* file = addSubmenu(bar, "Archivo1", "&Archivo");
    addMenuItem(file, "Imprimir3", "Presentacion Preliminar", "presentacion",
                [this] { onPreview(); });
    addMenuItem(file, "PrepararPgina1", "Preparar Página ...", "confprint")->setEnabled(false);
    addMenuItem(file, "Imprimir1", "Imprimir ...", "printer", [this] {
        onPrint();
    })->setShortcut(QKeySequence::Print);
    addMenuItem(file, "GenerarReportes1", "Generar Reportes", {}, suite::MostrarPantalla);

    QMenu* edit = addSubmenu(bar, "Edicion1", "&Edición");
    addMenuItem(edit, "Cortar1", "Cortar Registro", "cortar", [this] {
        clipboard.cut(mainDataSet());
    })->setVisible(false);
    addMenuItem(edit, "Copiar1", "Copiar Registro", "copiar",
                [this] { clipboard.copy(mainDataSet()); });
    addMenuItem(edit, "Pegar1", "Pegar Registro", "pegar",
                [this] { clipboard.paste(mainDataSet(), session); });
    edit->addSeparator();
    addRecordEntries(edit);
    edit->addSeparator();
    addMenuItem(edit, "QBE1", "QBE", "tinyqbe", [this] {
        DBQbe1->click();
    })->setShortcut(QKeySequence::Find);
    addMenuItem(edit, "Tabla1", "Tabla", "lista", [this] {
        SpeedButton1Click();
    })->setShortcut(Qt::CTRL | Qt::Key_T);
    edit->addSeparator();
    groupOperations.addMenus(edit);

    addExportMenu(*this, bar);
    Correo1 = new ToolsMenu(*this, bar);

    QMenu* parameters = addSubmenu(bar, "MnuParametros", "&Parámetros");
    QAction* flags = addMenuItem(parameters, "MnuIGnBronf", "Bron&Flags", {}, [this] {
        showConfigurationFlags(this, session, cmbEmpresa->flagCodes());
    });
    cmbEmpresa->afterChange.add(
        [this, flags] { flags->setEnabled(!cmbEmpresa->flagCodes().isEmpty()); });
    addMenuItem(parameters, "MnuParametrosDependInfo", "Librerías Vinculadas", {},
                [this] { MostrarInfoDependencias(this); });

    QMenu* help = addSubmenu(bar, "N1", "?");
    addMenuItem(help, "Ayuda1", "Ayuda", "ayuda", [this] {
        openHelp(session);
    })->setShortcut(Qt::Key_F1);
    help->addSeparator();
    addMenuItem(help, "AcercadePelvar1", "Acerca de Pelvar", "acerca",
                [this] { ImgPelvarClick(); });

    named("InfoBde", bar->addAction(QString()));
    return bar;
}

// The navigator's buttons, each with its keys, in the menu as on the tool bar. An entry is there
// while its button is: the rights hide the buttons that the user may not use.
void TfrmFormaMaestro::addRecordEntries(QMenu* edit) {
    using enum TVxNavegador::Button;
    const struct {
        TVxNavegador::Button button;
        const char* name;
        const char* caption;
        QKeyCombination keys;
    } entries[] = {
        {First, "RegistroPrimero1", "Primer Registro", Qt::CTRL | Qt::Key_Home},
        {Prior, "RegistroAnterior1", "Registro Anterior", Qt::CTRL | Qt::Key_PageUp},
        {Next, "RegistroSiguiente1", "Registro Siguiente", Qt::CTRL | Qt::Key_PageDown},
        {Last, "RegistroUltimo1", "Último Registro", Qt::CTRL | Qt::Key_End},
        {Insert, "RegistroInsertar1", "Insertar Registro", Qt::CTRL | Qt::Key_N},
        {Edit, "RegistroEditar1", "Editar Registro", QKeyCombination(Qt::Key_F2)},
        {Delete, "RegistroBorrar1", "Borrar Registro", Qt::CTRL | Qt::Key_Delete},
        {Post, "RegistroAplicar1", "Aplicar Registro", Qt::CTRL | Qt::Key_S},
    };
    for (const auto& [which, name, caption, keys] : entries) {
        QToolButton* button = VxNvgdrFrm->button(which);
        QAction* entry = addMenuItem(edit, name, caption, {}, [button] { button->click(); });
        entry->setShortcut(keys);
        const auto follow = [button, entry] {
            entry->setEnabled(button->isEnabled());
            entry->setVisible(!button->isHidden());
        };
        follow();
        filterEvents(button, entry, [follow](QObject*, QEvent* event) {
            const QEvent::Type type = event->type();
            if (type == QEvent::EnabledChange || type == QEvent::ShowToParent ||
                type == QEvent::HideToParent)
                follow();
            return false;
        });
        showKeysInToolTip(button, keys);
        recordEntries_.push_back(entry);
    }
}

// The status line offers the keys of the user's rights, and those that apply to a row being
// changed while there is one. The rights hide the navigator's buttons and disable query by example.
// Those that browse are shown with the buttons, as the pointer rests on them.
void TfrmFormaMaestro::offerKeys() {
    using enum TVxNavegador::Button;
    const auto editing = [this] {
        const DataSet* rows = dtsFrm.dataSet();
        return rows && rows->isEditing();
    };
    const auto offered = [this, editing](TVxNavegador::Button which, bool whileEditing) {
        return [editing, whileEditing, button = VxNvgdrFrm->button(which)] {
            return !button->isHidden() && editing() == whileEditing;
        };
    };
    PnlStatus->offerKeys({
        {QKeySequence::Find, "consultar",
         [this, editing] { return DBQbe1->isEnabled() && !editing(); }},
        {Qt::CTRL | Qt::Key_N, "insertar", offered(Insert, false)},
        {QKeyCombination(Qt::Key_F2), "editar", offered(Edit, false)},
        {Qt::CTRL | Qt::Key_Delete, "borrar", offered(Delete, false)},
        {Qt::CTRL | Qt::Key_S, "aplicar", offered(Post, true)},
        {QKeyCombination(Qt::Key_Escape), "cancelar", offered(Cancel, true)},
        {Qt::CTRL | Qt::Key_T, "forma / tabla", [] { return true; }},
    });
    dtsFrm.onStateChange.add(this, [this] { PnlStatus->MostrarAyuda({}); });
}

QWidget* TfrmFormaMaestro::toolBar(AuditDatePanel* datePanel) {
    // Most buttons are a quick way to a menu entry, and are enabled with it.
    const auto button = [this](const char* name, const char* picture, const char* hint,
                               const char* menuEntry) {
        QAction* entry = findChild<QAction*>(menuEntry);
        auto* result = new SpeedButton(name, picture, hint, [entry] { entry->trigger(); });
        connect(entry, &QAction::enabledChanged, result, &QWidget::setEnabled);
        if (!entry->shortcut().isEmpty())
            showKeysInToolTip(result, entry->shortcut());
        return result;
    };
    showKeysInToolTip(DBQbe1, QKeySequence::Find);
    auto* savedQueries = new SavedQueryButton(rowFilters, this);
    savedQueries->afterRun.add([this] { showGrid(); });

    QHBoxLayout* buttons = row({
        VxNvgdrFrm,
        separator(),
        DBQbe1,
        savedQueries,
        new SpeedButton("SpFiltroFecha", "FECHA1", "Seleccionar X Fecha Auditoria",
                        [datePanel] { datePanel->SpFiltroFechaClick(); }),
        button("SpeedButton1", "forma", "Forma / Tabla", "Tabla1"),
        separator(),
        button("SpeedButton2", "copiar", "Copiar Registro", "Copiar1"),
        button("SpeedButton4", "pegar", "Pegar Registro", "Pegar1"),
        separator(),
        button("spbReporte", "printer", "Imprimir Reporte", "Imprimir1"),
        button("spbPreview", "presentacion", "Presentación Preliminar", "Imprimir3"),
        button("SpdBttnReportes", "reportes", "Reportes Dinámicos", "MnuReportesInsertar"),
        button("SpdBttnGraph", "graficas", "Cubo / Gráficas", "MnuGraficasInsertar"),
        button("SpBAyuda", "word", "Combinación con Word", "MnuWordInsertar"),
        button("SpExportaExcel", "excel", "Exportar Excel", "MnuExportarExcel"),
        button("spAccessExport", "TVxAccessExport", "Exportar MS Access", "MnuExportarAccess"),
        separator(),
        button("SpdBttnCorreo", "correo", "Correo Electrónico", "Correo2"),
        NotasPelvar,
        stretch,
        cmbEmpresa,
        button("ImgPelvar", "pelvar", "Acerca de Pelvar", "AcercadePelvar1"),
    });
    buttons->setSpacing(0);
    buttons->setContentsMargins(4, 2, 4, 2);
    return panel("PnlMenu", buttons);
}

QWidget* TfrmFormaMaestro::auditorPanel() {
    auto* state = new DbRadioGroup("dbrgAuditor", &dtsFrm, "act_esta", {},
                                   {{"Adicionó", "A"}, {"Modificó", "M"}, {"Temporal", "T"}}, 3);
    state->setStyleSheet("QGroupBox { border: none; } QRadioButton { color: palette(text); }");
    state->layout()->setContentsMargins({});
    auto* user = new DbEdit("DBEUsuario", &dtsFrm, "act_usua");
    auto* time = new DbEdit("DBEFecha", &dtsFrm, "act_hora");
    user->setWidthInCharacters(11);
    time->setWidthInCharacters(18);

    QHBoxLayout* line = row({state, stretch, "Usuario", user, "Fecha/Hora", time});
    line->setContentsMargins(9, 3, 9, 3);
    QWidget* result = panel("pnlAuditor", line);
    for (QWidget* control : QWidgetList{state, user, time})
        control->setEnabled(false);
    return result;
}

}  // namespace pelvar
