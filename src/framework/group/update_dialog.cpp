/*
 * Shows the fields that may be updated in a group, one per row, and collects the new values typed
 * beside them. ask opens the dialog and returns the assignments, or an empty list if the user
 * declines. SpeedButton1Click does the checking and accepts only when at least one value is valid
 * and none is refused. Row n of the table stands for fields_[n] throughout, so the table must not
 * be sorted or have rows removed.
 */
#include "framework/group/update_dialog.h"

#include <QHeaderView>
#include <QLineEdit>

#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// The order is that of the table's columns, and must agree with the header labels and with the
// texts that the constructor puts in each row.
enum GridPlace { Description, Name, TypeLetter, NewValue };

// An empty letter marks a type, such as a memo, that the one-statement update refuses.
QString typeLetter(Type type) {
    if (isNumber(type))
        return "N";
    return type == Type::Text ? "S" : type == Type::DateTime ? "D" : "";
}

// The visible fields that are columns of the main table, less those that the system fills.
std::vector<const Field*> PLsGn_GenerarEstructura(const HxClientDataSet& rows) {
    const QStringList reserved = {"COD_EMPR", "ACT_USUA", "ACT_HORA",
                                  "ACT_ESTA", "ADJ_GUID", "CAS_CONT"};
    ClientDataSet table("CdsEstructura", rows.remoteServer());
    // Fetches no rows, only the table's columns. A field that the query takes from a joined table
    // is not found among them and is left out, unless the main table has a column of the same
    // name.
    table.openStatement("SELECT * FROM " + Selection(rows, {}).table() + " WHERE 1=0");

    std::vector<const Field*> updatable;
    for (const auto& field : rows.fields())
        if (field->isData() && field->isVisible() && table.findField(field->name()) &&
            !reserved.contains(field->name(), Qt::CaseInsensitive))
            updatable.push_back(field.get());
    return updatable;
}

}  // namespace

// fields_ must be declared before the table, whose row count comes from it. Its pointers belong to
// the data set, which has to outlive the dialog.
TFrmGnUpdate::TFrmGnUpdate(QWidget* parent, const HxClientDataSet& rows)
    : QDialog(parent),
      fields_(PLsGn_GenerarEstructura(rows)),
      StrngGrdUpdate(named("StrngGrdUpdate", new QTableWidget(int(fields_.size()), 4))) {
    setObjectName("FrmGnUpdate");
    setWindowTitle(QString("Pelvar %1 - Actualización en Grupo.").arg(DateTime::today().year()));

    StrngGrdUpdate->setHorizontalHeaderLabels({"DESCRIPCION", "CAMPO", "TIPO", "VALOR"});
    for (int row = 0; const Field* field : fields_) {
        for (int column = 0; const QString& text :
                             {field->label(), field->name().toUpper(), typeLetter(field->type())}) {
            auto* cell = new QTableWidgetItem(text);
            // Without flags the cell cannot be selected or edited. Qt would also paint it as
            // disabled, so the normal text and window colours are set by hand.
            cell->setFlags(Qt::NoItemFlags);
            cell->setForeground(palette().text());
            cell->setBackground(palette().window());
            StrngGrdUpdate->setItem(row, column++, cell);
        }
        // The value cell gets an item even though it is blank, because SpeedButton1Click reads its
        // text without checking for null.
        StrngGrdUpdate->setItem(row++, NewValue, new QTableWidgetItem);
    }
    StrngGrdUpdate->verticalHeader()->hide();
    StrngGrdUpdate->resizeColumnsToContents();
    StrngGrdUpdate->horizontalHeader()->setStretchLastSection(true);
    StrngGrdUpdate->setSelectionMode(QTableWidget::SingleSelection);
    // Tab then leaves the table for the next control instead of moving from cell to cell.
    StrngGrdUpdate->setTabKeyNavigation(false);
    StrngGrdUpdate->setCurrentCell(0, NewValue);

    auto* search = named("EdtCampos", new QLineEdit);
    search->setPlaceholderText("Buscar un campo por su descripción");
    onSignal(search, &QLineEdit::textChanged,
             [this](const QString& text) { EdtCamposChange(text); });
    onSignal(search, &QLineEdit::returnPressed, [this] { StrngGrdUpdate->setFocus(); });
    QLabel* question = label("Label1", "Desea Continuar con La Actualización en  Grupo");
    setBold(question);

    setLayout(column({
        StrngGrdUpdate,
        search,
        row({question, stretch,
             pushButton("SpeedButton1", "&Si", "aceptar", [this] { SpeedButton1Click(); }),
             pushButton("SpeedButton2", "&No", "cancelar", [this] { reject(); })}),
    }));
    resize(680, 460);
}

std::vector<Assignment> TFrmGnUpdate::ask(bool oneStatement) {
    oneStatement_ = oneStatement;
    return exec() == Accepted ? changes_ : std::vector<Assignment>();
}

void TFrmGnUpdate::SpeedButton1Click() {
    findChild<QLineEdit*>("EdtCampos")->setFocus();  // which ends the editing of a cell
    changes_.clear();
    for (int row = 0; row < StrngGrdUpdate->rowCount(); ++row) {
        const QString typed = StrngGrdUpdate->item(row, NewValue)->text();
        const QString text = typed.trimmed();
        // In one-statement mode, blanks count as nothing typed. Row by row, a cell holding only
        // spaces is a request to clear the field: it gets past this test, and its trimmed text
        // then becomes an empty Value.
        if (oneStatement_ ? text.isEmpty() : typed.isEmpty())
            continue;
        const Field& field = *fields_[row];
        // If anything below throws, the guard puts the cursor on the offending cell; dismiss()
        // cancels that once the value has been taken.
        auto pointAtIt = qScopeGuard([&] {
            StrngGrdUpdate->setCurrentCell(row, NewValue);
            StrngGrdUpdate->setFocus();
        });
        if (oneStatement_ && typeLetter(field.type()).isEmpty())
            throw Error("El campo '" + field.label() +
                        "' no se puede actualizar con Log General. Use Log Registro.");
        changes_.push_back({field.name().toUpper(), text.isEmpty() ? Value() : field.fitted(text)});
        pointAtIt.dismiss();
    }
    // The dialog stays open after this error, as accept() is not reached.
    if (changes_.empty())
        throw Error("No Existen Modificaciones Para Actualizar!!!");
    accept();
}

// Moves to the first description that contains the text, ignoring case. Clearing the search goes
// back to the first row, since every text contains the empty one; without a match the current cell
// stays.
void TFrmGnUpdate::EdtCamposChange(const QString& text) {
    for (int row = 0; row < StrngGrdUpdate->rowCount(); ++row) {
        if (StrngGrdUpdate->item(row, Description)->text().contains(text, Qt::CaseInsensitive)) {
            StrngGrdUpdate->setCurrentCell(row, NewValue);
            StrngGrdUpdate->scrollToItem(StrngGrdUpdate->currentItem(),
                                         QTableWidget::PositionAtTop);
            return;
        }
    }
}

}  // namespace pelvar
