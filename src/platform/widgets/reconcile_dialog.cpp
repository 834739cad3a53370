/*
 * Asks the user what to do about a record that could not be inserted, deleted or modified, and
 * returns the answer as a ReconcileAction. Whether the refusal came from a changed row is settled
 * first, and that one flag decides which options appear, which is preselected and whether the
 * other user's values are shown. The options come from kOptions, whose actions serve as button
 * ids, so the checked id converts straight back. Leaving the dialog without accepting gives Abort,
 * which is not among the options.
 */
#include "platform/widgets/reconcile_dialog.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>

#include "platform/core/formats.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/layouts.h"

namespace pelvar {
namespace {

struct Option {
    ReconcileAction action;
    const char* name;
    const char* caption;
    // True for the actions that take values from the other user's version of the row; they are
    // offered only when the row has changed.
    bool needsServerRow;
};

// The table's order is the order on screen. The mnemonics O, D, R and M differ from each other and
// from the A and C of the dialog's buttons, which is why some fall inside a word.
constexpr Option kOptions[] = {
    {ReconcileAction::Correct, "RbCorregir", "C&orregir: seguir editando el registro", false},
    {ReconcileAction::Cancel, "RbCancelar", "&Descartar mis cambios", false},
    {ReconcileAction::Refresh, "RbRefrescar", "&Refrescar: tomar los valores del otro usuario",
     true},
    {ReconcileAction::Merge, "RbCombinar", "Co&mbinar mis cambios con los suyos", true},
};

QString headline(UpdateKind kind) {
    switch (kind) {
    case UpdateKind::Insert: return "No fue posible insertar el registro.";
    case UpdateKind::Delete: return "No fue posible borrar el registro.";
    // Leaves the switch for the return below, which also covers any value outside the enumeration.
    case UpdateKind::Modify: break;
    }
    return "No fue posible modificar el registro.";
}

// As the screen shows it.
QString shown(const Value& value, bool money) {
    // A money field whose value is not a number is shown as its plain text.
    return money && value.isNumber() ? formats::money(value.toDouble()) : value.toString();
}

// The fields that either user changed, every one in view unless they are many.
QTableWidget* differences(const ReconcileError& error, bool conflict) {
    auto* table = named("UpdateData", new QTableWidget(0, 4));
    table->setHorizontalHeaderLabels({"Campo", "Valor anterior", "Mi valor", "Otro usuario"});
    for (const auto& field : error.fields) {
        // A deletion carries no new values of the user's own. In a conflict, a field that was 10,
        // is 12 for this user and still 10 on the server reads "10", "12", "(sin cambio)"; one
        // that neither side changed gets no row.
        const bool mine = error.kind != UpdateKind::Delete && field.modified != field.original;
        const bool theirs = conflict && field.current != field.original;
        if (!mine && !theirs)
            continue;
        const int row = table->rowCount();
        table->insertRow(row);
        const QString cells[] = {field.label, shown(field.original, field.isMoney),
                                 mine ? shown(field.modified, field.isMoney) : "(sin cambio)",
                                 theirs ? shown(field.current, field.isMoney) : "(sin cambio)"};
        for (int column = 0; const QString& text : cells)
            table->setItem(row, column++, new QTableWidgetItem(text));
    }
    // Columns are hidden rather than left out, so their numbers stay the same in every case. An
    // insertion has no earlier value to show.
    table->setColumnHidden(1, error.kind == UpdateKind::Insert);
    table->setColumnHidden(3, !conflict);
    table->setEditTriggers(QTableWidget::NoEditTriggers);
    // Lets Tab leave the table for the options instead of walking through its cells.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    constexpr int kRowsInView = 12;
    // Room for the header, the frame and up to 12 rows: 3 differences ask for 3 rows, while 40 ask
    // for 12 and the rest are scrolled to.
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() +
                            table->verticalHeader()->defaultSectionSize() *
                                std::min(table->rowCount(), kRowsInView) +
                            2 * table->frameWidth());
    return table;
}

}  // namespace

ReconcileAction askReconcileAction(QWidget* parent, const ReconcileError& error) {
    const bool conflict = error.reason == Refusal::Reason::RowChanged;
    QDialog dialog(parent);
    dialog.setObjectName("ReconcileErrorForm");
    dialog.setWindowTitle("Error de actualización");

    // Only tracks which button is checked; the buttons belong to the dialog's widgets once the
    // layout is set.
    QButtonGroup choice;
    LayoutItems options;
    for (const Option& option : kOptions) {
        if (option.needsServerRow && !conflict)
            continue;
        auto* button = named(option.name, new QRadioButton(option.caption));
        // Qt reads an id of -1 as a request to assign one, so no action offered here may have that
        // value.
        choice.addButton(button, int(option.action));
        options.push_back(button);
    }
    // Refresh is present only in a conflict, and Correct in every case, so the lookup finds a
    // button. One is thus always checked, and checkedId() below has an action to return.
    choice.button(int(conflict ? ReconcileAction::Refresh : ReconcileAction::Correct))
        ->setChecked(true);

    QLabel* title = label("UpdateType", headline(error.kind));
    setBold(title);
    QLabel* message = label("ErrorMsg", QString(error.message).replace('\r', '\n'));
    message->setWordWrap(true);
    QPushButton* ok = pushButton("OKBtn", "&Aceptar", "aceptar", [&] { dialog.accept(); });
    ok->setDefault(true);
    dialog.setLayout(column({
        title,
        message,
        grow(differences(error, conflict)),
        group("ActionGroup", "Acción", column(options)),
        row({stretch, ok,
             pushButton("CancelBtn", "&Cancelar", "cancelar", [&] { dialog.reject(); })}),
    }));
    dialog.resize(640, 420);
    // Enter pressed at once accepts the preselected option.
    ok->setFocus();

    const ScopedCursor arrow(Qt::ArrowCursor);
    return dialog.exec() == QDialog::Accepted ? ReconcileAction(choice.checkedId())
                                              : ReconcileAction::Abort;
}

}  // namespace pelvar
