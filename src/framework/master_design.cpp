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
    addShortcut(QKeySequence::New, VxNvgdrFrm->button(TVxNavegador::Insert));
    addShortcut(QKeySequence::Save, VxNvgdrFrm->button(TVxNavegador::Post));
    showKeysInToolTip(VxNvgdrFrm->button(TVxNavegador::Cancel), Qt::Key_Escape);  // FormKeyPress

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
