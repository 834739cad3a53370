/*
 * Lets a master form narrow its rows in two ways: by a menu of saved queries, or by a panel with a
 * range of audit dates. Both gather the user's choice and hand it to the RowFilters they hold by
 * reference. The menu is rebuilt each time it is about to show. The panel is opened through
 * SpFiltroFechaClick, which prepares its edits; its button or Enter then parses both dates,
 * applies them and hides it.
 */
#include "controls/query/filter_controls.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/core/formats.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

constexpr int kDateLength = 10;

DateTime dateIn(QLineEdit* edit, const char* refusal) {
    const auto date = formats::parseDate(edit->text());
    if (!date) {
        edit->setFocus();
        throw Error(refusal);
    }
    return *date;
}

}  // namespace

SavedQueryButton::SavedQueryButton(const RowFilters& filters, QWidget* form)
    : SpeedButton("TBtnFiltro", "EJECFILTRO", "Ejecutar Filtros"), filters_(filters), form_(form) {
    setParent(form);
    setPopupMode(InstantPopup);
    setMenu(named("PpFiltro", new QMenu(this)));
    onSignal(menu(), &QMenu::aboutToShow, [this] { TBtnFiltroClick(); });
}

void SavedQueryButton::TBtnFiltroClick() {
    menu()->clear();
    const SavedQueries queries(form_->objectName());
    for (const QString& name : queries.names()) {
        // The action keeps its own copies of queries and name, because both locals are gone by the
        // time an item is chosen. Doubling the ampersand makes Qt draw it instead of reading a
        // shortcut mark: "A&B" goes in as "A&&B".
        addMenuItem(menu(), name, QString(name).replace('&', "&&"), {}, [this, queries, name] {
            const ScopedCursor waiting;
            filters_.runSavedQuery(queries.load(name));
            afterRun();
        });
    }
    if (menu()->isEmpty())  // an empty menu would still take the keyboard, unseen
        menu()->addAction("No hay consultas guardadas")->setEnabled(false);
}

AuditDatePanel::AuditDatePanel(const RowFilters& filters, QWidget* parent)
    : QFrame(parent),
      filters_(filters),
      EdtFecIfil(dateEdit("EdtFecIfil", "Fecha inicial de auditoría")),
      EdtFecFfil(dateEdit("EdtFecFfil", "Fecha final de auditoría")) {
    setObjectName("PnlFecFilt");
    auto* apply = new SpeedButton("SpFecFiltr", "FECHA1", "Seleccionar X Fecha Auditoria",
                                  [this] { SpFecFiltrClick(); });
    setLayout(tight(
        row({stretch, "Fecha de auditoría desde", EdtFecIfil, "hasta", EdtFecFfil, apply}), 6));
    hide();
}

QLineEdit* AuditDatePanel::dateEdit(const QString& name, const QString& hint) {
    auto* edit = named(name, new QLineEdit);
    edit->setToolTip(hint);
    edit->setMaxLength(kDateLength);
    edit->setValidator(&dateKeys_);
    edit->setFixedWidth(fontMetrics().horizontalAdvance('0') * (kDateLength + 3));
    filterEvents(edit, this, [edit](QObject*, QEvent* event) {
        if (isKeyPress(event, {Qt::Key_Tab, Qt::Key_Backtab}))
            dateIn(edit, "Formato de Fecha no Válido");
        return false;
    });
    return edit;
}

void AuditDatePanel::SpFiltroFechaClick() {
    // Set at each showing, from the date separator then in use. It limits the characters and not
    // their order: with "/" it accepts "99/99/9999", so dateIn must still parse the text.
    dateKeys_.setRegularExpression(
        QRegularExpression("[0-9" + QRegularExpression::escape(formats::dateSeparator()) + "]*"));
    for (QLineEdit* edit : {EdtFecIfil, EdtFecFfil})
        edit->setText(formats::date(DateTime::today()));
    show();
    EdtFecIfil->setFocus();
    EdtFecIfil->selectAll();
}

void AuditDatePanel::SpFecFiltrClick() {
    constexpr char kRefusal[] = "Formato de Fecha no válido";
    // Both dates are parsed before the query, the first one first, so a bad date throws with the
    // focus on its edit and the panel still open.
    const DateTime first = dateIn(EdtFecIfil, kRefusal), last = dateIn(EdtFecFfil, kRefusal);
    const ScopedCursor waiting;
    filters_.showChangedBetween(first, last);
    hide();
}

void AuditDatePanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        hide();
    else if (isEnterPress(event))
        guarded([this] { SpFecFiltrClick(); });
    else
        QFrame::keyPressEvent(event);
}

}  // namespace pelvar
