/*
 * Lets the user move fields between a list of available ones and a list of chosen ones, by button
 * or double click. Every move goes through one method, which takes the source list and derives the
 * target from it. Items show the field's label and carry its name as code.
 */
#include "controls/field_picker.h"

#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {

FieldPicker::FieldPicker(const Names& names)
    : available_(new TQvListCodigo(names.available)), chosen_(new TQvListCodigo(names.chosen)) {
    for (TQvListCodigo* list : {available_, chosen_}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A double click moves the whole selection, not just the row under the pointer.
        onSignal(list, &QAbstractItemView::doubleClicked, [=, this] { move(list, false); });
    }
    const auto button = [this](const char* name, const char* picture, const char* hint,
                               TQvListCodigo* from, bool all) {
        return new SpeedButton(name, picture, hint, [=, this] { move(from, all); });
    };
    const auto titled = [](const char* caption, TQvListCodigo* list) {
        auto* title = new QLabel(caption);
        setBold(title);
        return grow(column({title, list}));
    };
    auto* buttons = column(
        {stretch, button(names.chooseSome, "dbn_PROXIMO", "Seleccionar Algunos", available_, false),
         button(names.chooseAll, "dbn_ULTIMO", "Seleccionar Todos", available_, true),
         button(names.returnSome, "dbn_ANTERIOR", "Disponer Algunos", chosen_, false),
         button(names.returnAll, "dbn_PRIMERO", "Disponer Todos", chosen_, true), stretch});
    setLayout(tight(row({titled(names.availableCaption, available_), buttons,
                         titled(names.chosenCaption, chosen_)}),
                    6));
}

// Starts afresh: earlier choices are dropped too, and every accepted field begins as available.
void FieldPicker::offer(const DataSet& dataSet, const std::function<bool(const Field&)>& accepts) {
    available_->clear();
    chosen_->clear();
    for (const auto& field : dataSet.fields())
        if (accepts(*field))
            available_->add(field->label(), field->name());
}

// Gives the visible labels, in the order of the chosen list.
QStringList FieldPicker::chosenTitles() const {
    QStringList titles;
    for (int row = 0; row < chosen_->count(); ++row)
        titles << chosen_->item(row)->text();
    return titles;
}

void FieldPicker::move(TQvListCodigo* from, bool all) {
    TQvListCodigo* to = from == chosen_ ? available_ : chosen_;
    // Noted first, since a list selects the neighbour of a row that it loses.
    QList<QListWidgetItem*> leaving;
    // Nothing is removed during the loop, so the row numbers stay valid.
    for (int row = 0; row < from->count(); ++row) {
        if (!all && !from->item(row)->isSelected())
            continue;
        leaving << from->item(row);
        // mayReturn is asked only on the way back from the chosen list, and when unset it lets
        // everything return. A field that it refuses still leaves the chosen list and then appears
        // in neither.
        if (to == chosen_ || !mayReturn || mayReturn(from->codeAt(row)))
            to->add(from->item(row)->text(), from->codeAt(row));
    }
    // Deleting an item also takes it out of its list.
    qDeleteAll(leaving);
}

bool isAuditField(const Field& field) {
    return field.isNamed("ACT_USUA") || field.isNamed("ACT_HORA") || field.isNamed("ACT_ESTA");
}

// CAS_CONT is withheld from everyone, and the company code and audit fields from all but auditors.
// ACT_HORA, for example, gives false for an ordinary user and true for an auditor.
bool isOfferedToDocuments(const Field& field, bool auditor) {
    return !field.isNamed("CAS_CONT") &&
           (auditor || !(field.isNamed("COD_EMPR") || isAuditField(field)));
}

}  // namespace pelvar
