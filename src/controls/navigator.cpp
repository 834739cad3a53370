/*
 * Shows a strip of buttons that move through and change the rows of a data source. The constructor
 * makes one button for each entry of kFaces, and the entry's position, read as a Button, is what
 * press later carries out. Each data event runs enableButtons, which asks isPossible about every
 * button and leaves disabled those that refuse has ruled out. press does not repeat those tests,
 * so its switch and that of isPossible must agree.
 */
#include "controls/navigator.h"

#include "platform/dataset/client_data_set.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

struct Face {
    const char* name;
    const char* hint;
    const char* pictureWord;
};

// Must follow the order of TVxNavegador::Button and have an entry for each value: the constructor
// casts the index of an entry to Button, so a swapped pair would show one action and carry out
// another.
constexpr Face kFaces[] = {
    {"First", "Primer Registro", "PRIMERO"},
    {"Prior", "Anterior", "ANTERIOR"},
    {"Next", "Siguiente", "PROXIMO"},
    {"Last", "Último Registro", "ULTIMO"},
    {"Insert", "Insertar", "INSERTAR"},
    {"Delete", "Borrar", "BORRAR"},
    {"Edit", "Editar", "EDITAR"},
    {"Post", "Aplicar", "APLICAR"},
    {"Cancel", "Cancelar", "CANCELAR"},
    {"Refresh", "Refrescar", "REFRESCAR"},
    {"ApplyUpdates", "Aplicar Cambios", "APLICAR CAMBIOS"},
    {"CancelUpdates", "Cancelar Cambios", "CANCELAR CAMBIOS"},
};

}  // namespace

TVxNavegador::TVxNavegador(const QString& name, DataSource* source, Button lastShown)
    : source_(source) {
    setObjectName(name);
    setLayout(tight(new QHBoxLayout, 0));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int i = 0; const Face& face : kFaces) {
        buttons_[i] = new SpeedButton(name + face.name, QString("dbn_") + face.pictureWord,
                                      face.hint, [this, i] { press(Button(i)); });
        layout()->addWidget(buttons_[i]);
        // Hidden buttons still exist, so button() and enableButtons() work for them too.
        if (i > lastShown)
            buttons_[i]->hide();
        ++i;
    }

    source->onDataEvent.add(this, [this](DataEvent, Field*) { enableButtons(); });
    enableButtons();
}

void TVxNavegador::enableButtons() {
    for (int i = 0; QToolButton * button : buttons_) {
        button->setEnabled(!refused_[i] && isPossible(Button(i)));
        ++i;
    }
}

// Kept in refused_ as well as applied, because the next data event sets every button's state anew.
void TVxNavegador::refuse(Button which, bool refused) {
    refused_[which] = refused;
    enableButtons();
}

void TVxNavegador::hideButtons(std::initializer_list<Button> which) {
    for (const Button hidden : which)
        button(hidden)->hide();
}

bool TVxNavegador::isPossible(Button which) const {
    const DataSet* rows = source_->dataSet();
    if (!rows || !rows->isOpen())
        return false;
    const auto* client = dynamic_cast<const ClientDataSet*>(rows);
    switch (which) {
    case First:
    case Prior: return rows->rowIndex() > 0;
    case Next:
    // With 5 rows shown, row 3 passes (3 < 4) and row 4, the last, does not.
    case Last: return rows->rowIndex() < rows->shownRowCount() - 1;
    case Insert: return rows->canModify();
    case Delete: return rows->canModify() && !rows->isEmpty();
    case Edit: return rows->canModify() && !rows->isEmpty() && !rows->isEditing();
    case Post:
    case Cancel: return rows->isEditing();
    case Refresh: return client;
    case ApplyUpdates:
    case CancelUpdates: return client && client->changeCount() > 0;
    }
    return false;
}

void TVxNavegador::press(Button which) {
    // Counts on isPossible having disabled the buttons while there is no data set. Likewise, the
    // casts by reference below throw std::bad_cast for rows that are no ClientDataSet.
    DataSet& rows = *source_->dataSet();
    switch (which) {
    case First: return rows.first();
    case Prior: return rows.prior();
    case Next: return rows.next();
    case Last: return rows.last();
    case Insert: return rows.insert();
    case Delete:
        if (!ConfirmDelete || confirm(this, "¿Borrar el registro?"))
            rows.remove();
        return;
    case Edit: return rows.edit();
    case Post: rows.post(); return;
    case Cancel: return rows.cancel();
    case Refresh: rows.checkBrowseMode(); return rows.reopen();
    case ApplyUpdates: dynamic_cast<ClientDataSet&>(rows).applyUpdates(); return;
    case CancelUpdates: return dynamic_cast<ClientDataSet&>(rows).cancelUpdates();
    }
}

}  // namespace pelvar
