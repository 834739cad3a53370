#include "platform/widgets/reconcile_dialog.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>

#include "platform/widgets/buttons.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/layouts.h"

namespace pelvar {
namespace {

struct Option {
    ReconcileAction action;
    const char* name;
    const char* caption;
    bool needsServerRow;
};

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
    case UpdateKind::Modify: break;
    }
    return "No fue posible modificar el registro.";
}

// The fields that either user changed.
QTableWidget* differences(const ReconcileError& error, bool conflict) {
    auto* table = named("UpdateData", new QTableWidget(0, 4));
    table->setHorizontalHeaderLabels({"Campo", "Valor anterior", "Mi valor", "Otro usuario"});
    for (const auto& field : error.fields) {
        const bool mine = error.kind != UpdateKind::Delete && field.modified != field.original;
        const bool theirs = conflict && field.current != field.original;
        if (!mine && !theirs)
            continue;
        const int row = table->rowCount();
        table->insertRow(row);
        const QString cells[] = {field.label, field.original.toString(),
                                 mine ? field.modified.toString() : "(sin cambio)",
                                 theirs ? field.current.toString() : "(sin cambio)"};
        for (int column = 0; const QString& text : cells)
            table->setItem(row, column++, new QTableWidgetItem(text));
    }
    table->setColumnHidden(1, error.kind == UpdateKind::Insert);
    table->setColumnHidden(3, !conflict);
    table->setEditTriggers(QTableWidget::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

}  // namespace

ReconcileAction askReconcileAction(QWidget* parent, const ReconcileError& error) {
    const bool conflict = error.reason == Refusal::Reason::RowChanged;
    QDialog dialog(parent);
    dialog.setObjectName("ReconcileErrorForm");
    dialog.setWindowTitle("Error de actualización");

    QButtonGroup choice;
    LayoutItems options;
    for (const Option& option : kOptions) {
        if (option.needsServerRow && !conflict)
            continue;
        auto* button = named(option.name, new QRadioButton(option.caption));
        choice.addButton(button, int(option.action));
        options.push_back(button);
    }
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
    ok->setFocus();

    const ScopedCursor arrow(Qt::ArrowCursor);
    return dialog.exec() == QDialog::Accepted ? ReconcileAction(choice.checkedId())
                                              : ReconcileAction::Abort;
}

}  // namespace pelvar
