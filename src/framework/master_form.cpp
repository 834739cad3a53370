// The master form's own events: hints, keys, views and closing.
#include "framework/master_form.h"

#include <QApplication>
#include <QMenuBar>

#include "framework/dialogs/about_box.h"
#include "framework/start_up.h"
#include "framework/tools_menu.h"
#include "platform/system/desktop.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar {

TfrmFormaMaestro::TfrmFormaMaestro(Session& session, const QString& name, QString title)
    : TFrmCliAncestro(session, name),
      TituloForma(std::move(title)),
      VxNvgdrFrm(new TVxNavegador("VxNvgdrFrm", &dtsFrm)),
      DBQbe1(new TQvDBQbe("DBQbe1", this)),
      cmbEmpresa(new CompanySelector(*this)),
      DBGFrm(new TPelvarDBgrid("DBGFrm", &dtsFrm)),
      ScBFrm(named("ScBFrm", new QScrollArea)),
      PnlStatus(new StatusLine(&cmbEmpresa->DtsGnEmpre)),
      PnlGrdFrm(named("PnlGrdFrm", new QStackedWidget)),
      PpMGrilla(new GridMenu(DBGFrm)) {
    design();
    DBQbe1->OnClick.add([this] { DBQbe1Click(); });
    onSignal(DBGFrm, &QTableView::doubleClicked, [this] { SpeedButton1Click(); });
    filterEvents(qApp, this, std::bind_front(&TfrmFormaMaestro::watchApplication, this));
    desktop::setFailureReport(this, [this](const QString& text, const QString& details) {
        showError(this, text, applicationTitle(), details);
    });
}

TfrmFormaMaestro::~TfrmFormaMaestro() {
    // The controls use this form's members, so they go first and hear nothing more.
    dtsFrm.onDataEvent.clear();
    while (!children().isEmpty())
        delete children().last();
}

bool TfrmFormaMaestro::FormCreate() {
    return startUp(*this);
}

void TfrmFormaMaestro::setMainDataSet(HxClientDataSet& rows) {
    dtsFrm.setDataSet(&rows);
    DBQbe1->Dataset = &rows;
}

HxClientDataSet& TfrmFormaMaestro::mainDataSet() const {
    if (auto* rows = dynamic_cast<HxClientDataSet*>(dtsFrm.dataSet()))
        return *rows;
    throw Error("La forma no tiene asignada su consulta principal.");
}

bool TfrmFormaMaestro::watchApplication(QObject* target, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::WindowDeactivate)
        loneAlt_ = false;  // Alt was the start of something else, such as Alt+Tab
    // A key that a shortcut takes, such as the letter of Alt+B, never comes as a key press.
    if (type == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt)
        loneAlt_ = false;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::Enter &&
        type != QEvent::Leave)
        return false;
    auto* control = qobject_cast<QWidget*>(target);
    if (!control || !isAncestorOf(control))
        return false;
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto& key = static_cast<QKeyEvent&>(*event);
        return formKeys(control, key) || (type == QEvent::KeyPress && FormKeyPress(control, key));
    }
    if (!control->toolTip().isEmpty())
        PnlStatus->MostrarAyuda(type == QEvent::Enter ? hintWithKeys(control) : QString());
    return false;
}

// The keys of every view: F10 and Alt alone reach the menu, and Esc on the record panel gives up
// the row's changes as the navigator's cancel does. The grid has its own Esc.
bool TfrmFormaMaestro::formKeys(QWidget* control, const QKeyEvent& key) {
    if (key.type() == QEvent::KeyRelease) {
        const bool reached = std::exchange(loneAlt_, false) && key.key() == Qt::Key_Alt;
        return reached && openMenu();
    }
    loneAlt_ = key.key() == Qt::Key_Alt && !(key.modifiers() & ~Qt::AltModifier);
    if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier)
        return openMenu();
    if (recordKeys(control, key))
        return true;
    QToolButton* cancel = VxNvgdrFrm->button(TVxNavegador::Cancel);
    if (key.key() != Qt::Key_Escape || !ScBFrm->isAncestorOf(control) || !cancel->isEnabled())
        return false;
    cancel->click();
    return true;
}

// An edit keeps some of the navigator's keys for itself, as Control+Home, which a single line
// does not need: on the record panel they browse all the same. The grid has the same keys.
bool TfrmFormaMaestro::recordKeys(QWidget* control, const QKeyEvent& key) {
    if (control == DBGFrm || DBGFrm->isAncestorOf(control))
        return false;
    const QKeySequence typed(key.keyCombination());
    for (QAction* entry : recordEntries_) {
        if (entry->shortcut() == typed && entry->isVisible() && entry->isEnabled()) {
            entry->trigger();
            return true;
        }
    }
    return false;
}

bool TfrmFormaMaestro::openMenu() {
    auto* bar = findChild<QMenuBar*>("MMnFrm");
    for (QAction* entry : bar->actions()) {
        if (entry->menu() && entry->isVisible() && entry->isEnabled()) {
            bar->setActiveAction(entry);
            return true;
        }
    }
    return false;
}

bool TfrmFormaMaestro::FormKeyPress(QWidget* control, const QKeyEvent& key) {
    constexpr int kCapitalsTag = 1;
    const Field* field = DBGFrm->isAncestorOf(control) ? DBGFrm->selectedField() : nullptr;
    return field && field->tag == kCapitalsTag && typeInCapitals(control, key);
}

bool TfrmFormaMaestro::typeInCapitals(QWidget* control, const QKeyEvent& key) {
    const QString text = key.text();
    if (text.size() != 1 || text[0] < 'a' || text[0] > 'z' ||
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QKeyEvent capital(QEvent::KeyPress, key.key(), key.modifiers(), text.toUpper());
    QApplication::sendEvent(control, &capital);
    return true;
}

void TfrmFormaMaestro::showGrid() {
    PnlGrdFrm->setCurrentWidget(DBGFrm);
    DBGFrm->setFocus();
}

void TfrmFormaMaestro::SpeedButton1Click() {
    if (dtsFrm.dataSet())
        dtsFrm.dataSet()->updateRecord();
    if (PnlGrdFrm->currentWidget() == ScBFrm)
        return showGrid();
    PnlGrdFrm->setCurrentWidget(ScBFrm);
    if (ScBFrm->widget())
        ScBFrm->widget()->setFocus(Qt::TabFocusReason);
}

void TfrmFormaMaestro::DBQbe1Click() {
    if (std::exchange(Bandera, false))
        Correo1->listSavedItems();
    showGrid();
}

void TfrmFormaMaestro::ImgPelvarClick() {
    PGn_Acercade(this, {applicationTitle(), session.gStCodProg, session.gStFechaCliente,
                        session.gStVersionCliente, gStSvrDate, gStSvrVersion});
}

void TfrmFormaMaestro::closeEvent(QCloseEvent* event) {
    if (closed_)
        return;
    if (!settlePendingRow(true))
        return event->ignore();
    FormClose();
}

void TfrmFormaMaestro::closeForGood() {
    if (!closed_) {
        settlePendingRow(false);
        FormClose();
    }
    close();
}

bool TfrmFormaMaestro::settlePendingRow(bool canStay) {
    DataSet* rows = dtsFrm.dataSet();
    if (!rows)
        return true;
    guarded([rows] { rows->updateRecord(); });  // what is still in an edit belongs to the row
    QMessageBox::StandardButtons choices = QMessageBox::Save | QMessageBox::Discard;
    if (canStay)
        choices |= QMessageBox::Cancel;
    while (rows->isEditing()) {
        const auto answer = messageBox(
            this, QMessageBox::Question, applicationTitle(),
            "El registro tiene cambios sin aplicar. ¿Desea aplicarlos antes de cerrar?", choices,
            {{QMessageBox::Save, "&Aplicar"},
             {QMessageBox::Discard, "&Descartar"},
             {QMessageBox::Cancel, "&Seguir editando"}},
            canStay ? QMessageBox::Cancel : QMessageBox::Discard);
        if (answer == QMessageBox::Save) {
            if (!guarded([rows] { rows->post(); }) && canStay)
                return false;  // the refusal was shown, and the row is his to mend
        } else if (answer == QMessageBox::Discard) {
            rows->cancel();
        } else if (canStay) {
            return false;
        }
    }
    return true;
}

// A server that does not answer must not keep the user from leaving, nor keep him waiting: the
// exit report and the connection's farewell wait a second each at most, and a server that let the
// report time out is not waited for again.
void TfrmFormaMaestro::FormClose() {
    using namespace std::chrono_literals;
    closed_ = true;
    guarded([this] { PpMGrilla->offerToSaveColors(); });
    try {
        if (session.DCOMCnction.isConnected()) {
            session.DCOMCnction.appServer().setPatience(1s);  // for whatever else is asked
            session.DCOMCnction.call("ActualizarSalidas", {session.gStCodProg});
        }
    } catch (const Error&) {
        // The exit report is a courtesy to the server.
    }
}

}  // namespace pelvar
