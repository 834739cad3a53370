/*
 * Moves queries between their files and the dialog's field grid and sort list. An item carries its
 * file's name twice, as its caption and under kNameRole, and the file is always reached by the
 * second, since the user can edit the first. A click, the space key and the arrow buttons all end
 * in VisualizaConsulta, which loads a query; save goes the opposite way. Icon changes and renames
 * both arrive as itemChanged, so renamed must cope with either.
 */
#include "controls/query/query_history.h"

#include <QListWidget>
#include <QScopeGuard>

#include "platform/core/formats.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/icons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// The name of an item's file, which its caption leaves while it is being renamed.
constexpr int kNameRole = Qt::UserRole;

QString nameOf(const QListWidgetItem* item) {
    return item->data(kNameRole).toString();
}

}  // namespace

QueryHistory::QueryHistory(const QString& formName, ExpressionGrid& grid, SortList& sortList)
    : QGroupBox("Historial Consultas"),
      queries_(formName),
      grid_(grid),
      sortList_(sortList),
      LstVwConsulta(named("LstVwConsulta", new QListWidget)) {
    for (const QString& name : queries_.names())
        addItem(name);
    onSignal(LstVwConsulta, &QListWidget::itemClicked,
             std::bind_front(&QueryHistory::VisualizaConsulta, this));
    onSignal(LstVwConsulta, &QListWidget::itemChanged,
             std::bind_front(&QueryHistory::renamed, this));
    // A step of 0 loads the current query again, or the first one when none is current.
    filterEvents(LstVwConsulta, this, [this](QObject*, QEvent* event) {
        const bool chosen = isKeyPress(event, {Qt::Key_Space});
        if (chosen)
            step(0);
        return chosen;
    });

    auto* menu = named("PppMnConsultas", new QMenu(this));
    addMenuItem(menu, "Renombrar1", "Renombrar", "editar", [this] {
        if (QListWidgetItem* item = LstVwConsulta->currentItem())
            LstVwConsulta->editItem(item);
    });
    addMenuItem(menu, "Borrar1", "Borrar", "borrar", [this] { removeCurrent(); });
    LstVwConsulta->addActions(menu->actions());
    LstVwConsulta->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Double click is left out of the triggers, so editing starts with the platform's edit key or
    // from the menu.
    LstVwConsulta->setEditTriggers(QListWidget::EditKeyPressed);

    setLayout(column({
        LstVwConsulta,
        tight(row({
            new SpeedButton("SpdBttnAnterior", "dbn_ANTERIOR", "Anterior Consulta",
                            [this] { step(-1); }),
            new SpeedButton("SpdBttnSiguiente", "dbn_PROXIMO", "Siguiente Consulta",
                            [this] { step(1); }),
            stretch,
            new SpeedButton("SpdBttnBorraConsulta", "borrar", "Borrar Consulta",
                            [this] { removeCurrent(); }),
            new SpeedButton("SpdBttnNueva", "guardar", "Nueva Consulta", [this] { save(); }),
        })),
    }));
}

void QueryHistory::addItem(const QString& name) {
    auto* item = new QListWidgetItem(picture("EJECFILTRO"), name);
    // Name and flags are set before the item joins the list; afterwards each change would emit
    // itemChanged and reach renamed.
    item->setData(kNameRole, name);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    LstVwConsulta->addItem(item);
}

void QueryHistory::VisualizaConsulta(QListWidgetItem* item) {
    // Loading comes first because it throws when the file is gone; icons, grid and sort list are
    // then still untouched.
    const ConsultaQBE query = queries_.load(nameOf(item));
    const QIcon usual = picture("EJECFILTRO");
    for (int row = 0; row < LstVwConsulta->count(); ++row)
        LstVwConsulta->item(row)->setIcon(usual);
    item->setIcon(picture("aceptar"));

    sortList_.setEntries(query.sortList);
    QStringList outdated;  // fields whose placeholder is that of another date format
    for (int row = 0; const TArCampos& field : grid_.fields()) {
        // A field that the query lacks yields an empty text, which is passed on too, so that the
        // row does not keep the expression of the query loaded before.
        const QString stored = query.expressionOf(field.lStNombCampo);
        grid_.setExpression(row++, stored);
        if (field.lStTipoCampo == FieldKind::Date && isDatePlaceholder(stored) &&
            stored != formats::shortDate())
            outdated << field.lStNombCampo;
    }
    // Brings the placeholders in the file to the current date format, so the next load finds
    // nothing outdated in them.
    for (const QString& field : outdated)
        queries_.setExpression(nameOf(item), field, formats::shortDate());
}

void QueryHistory::step(int rows) {
    const int current = LstVwConsulta->currentRow();
    // Outside the list item() returns null and nothing happens: with three queries and row 2
    // current, step(1) asks for row 3. With no current row the first query is taken, whatever the
    // direction.
    if (QListWidgetItem* item = LstVwConsulta->item(current < 0 ? 0 : current + rows)) {
        LstVwConsulta->setCurrentItem(item);
        // Setting the current item emits no itemClicked, so the query has to be loaded here.
        VisualizaConsulta(item);
    }
}

void QueryHistory::save() {
    ConsultaQBE query{{}, sortList_.entries()};
    for (const TArCampos& field : grid_.fields())
        query.expressions.push_back({field.lStNombCampo, field.lStValoCampo});
    addItem(queries_.add(query));
    LstVwConsulta->scrollToBottom();
}

void QueryHistory::removeCurrent() {
    QListWidgetItem* item = LstVwConsulta->currentItem();
    // The item goes only once its file has been removed; otherwise it stays in the list.
    if (!item || !queries_.BorraConsulta(nameOf(item)))
        return;
    delete item;
    LstVwConsulta->setCurrentItem(nullptr);  // a second click must not take its neighbour
}

void QueryHistory::renamed(QListWidgetItem* item) {
    const QString typed = item->text().trimmed();
    // Declared before the guard and so destroyed after it: the setData below and the guard's
    // setText would otherwise emit itemChanged and call this method again.
    const QSignalBlocker quiet(LstVwConsulta);
    // Whatever happens, the caption ends as the name of the item's own file.
    const auto showName = qScopeGuard([item] { item->setText(nameOf(item)); });
    // When this throws, kNameRole still holds the old name, and the guard puts that back as the
    // caption.
    queries_.rename(nameOf(item), typed);
    item->setData(kNameRole, typed);
}

}  // namespace pelvar
