/*
 * Edits the sort order directly in the rows of a list widget, which are the only copy of it: each
 * row is the text of a SortEntry, and the top row has the highest priority. The two direction
 * buttons serve both the next field added and the entry currently selected.
 */
#include "controls/query/sort_list.h"

#include <QListWidget>
#include <QRadioButton>

#include "controls/query/criteria.h"
#include "platform/core/text.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {

SortList::SortList()
    : QGroupBox("Campos Ordenamiento"),
      ListBoxO(named("ListBoxO", new QListWidget)),
      descending_(named("RdGrpOrdenDesc", new QRadioButton("Desc"))) {
    ListBoxO->setToolTip("Campos sobre los cuales se va a ordenar");
    auto* ascending = named("RdGrpOrdenAsc", new QRadioButton("Asc"));
    ascending->setChecked(true);
    QWidget* direction = panel("RdGrpOrden", tight(row({ascending, descending_}), 6));
    direction->setToolTip("Seleccione el(los) campos de ordenamiento");
    // Selecting a row does not move the buttons, so they may differ from its direction; a click
    // rebuilds the entry's text from its field and the direction now checked.
    for (const QRadioButton* choice : {ascending, descending_}) {
        onClick(choice, [this] {
            if (QListWidgetItem* item = ListBoxO->currentItem())
                item->setText(entryFor(SortEntry::fieldOf(item->text())));
        });
    }

    // Deleting the current item also takes it out of the list, and with none selected the delete
    // of a null pointer does nothing.
    setLayout(column({
        ListBoxO,
        tight(row({
            direction,
            stretch,
            new SpeedButton("SpbArriba", "arriba", "Aumentar Prioridad",
                            [this] { moveSelected(-1); }),
            new SpeedButton("SpdBttnBorrado", "quitar", "Eliminar Elemento",
                            [this] { delete ListBoxO->currentItem(); }),
            new SpeedButton("SpbAbajo", "abajo", "Disminuir Prioridad",
                            [this] { moveSelected(1); }),
        })),
    }));
}

QStringList SortList::entries() const {
    QStringList texts;
    for (int row = 0; row < ListBoxO->count(); ++row)
        texts << ListBoxO->item(row)->text();
    return texts;
}

void SortList::setEntries(const QStringList& entries) {
    // The entries are taken as they come, without the check for repeated fields that add makes.
    ListBoxO->clear();
    ListBoxO->addItems(entries);
}

QString SortList::entryFor(const QString& field) const {
    return SortEntry{field, descending_->isChecked()}.text();
}

void SortList::add(const QString& field) {
    // Only the field is compared, so one listed as ascending is not added again as descending and
    // keeps its direction.
    for (const QString& entry : entries())
        if (sameName(SortEntry::fieldOf(entry), field))
            return;
    ListBoxO->addItem(entryFor(field));
}

void SortList::moveSelected(int step) {
    const int from = ListBoxO->currentRow(), to = from + step;
    // The current row is -1 when nothing is selected; the other tests stop a move beyond either
    // end.
    if (from < 0 || to < 0 || to >= ListBoxO->count())
        return;
    // The target is counted after the removal: in A, B, C, moving B down takes it out, leaving A,
    // C, and inserts it at 2, giving A, C, B.
    ListBoxO->insertItem(to, ListBoxO->takeItem(from));
    // Taking the item out shifts the selection; this restores it, so repeated clicks move the same
    // entry.
    ListBoxO->setCurrentRow(to);
}

}  // namespace pelvar
