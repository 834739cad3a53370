/*
 * Builds the page of contract and employee filters from a PersonnelFilters and reads the user's
 * choices back into a new one. Each of the two tables pairs a check box with an expression grid,
 * and the box decides whether the grid can be edited. Unchecking a box empties its grid, so the
 * expressions alone tell later whether a table is filtered. The contract statuses are plain boxes
 * that become a string of letters.
 */
#include "controls/query/filter_page.h"

#include <QCheckBox>
#include <QTabWidget>

#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {

FilterPage::Table FilterPage::tableFor(const TableFilter& filter, const QString& name) {
    auto* inUse = named("CBAdic" + name, new QCheckBox("Realizar Filtros"));
    auto* values = new ExpressionGrid("SGAdic" + name, filter.columns, false);
    inUse->setChecked(filter.inUse());
    values->setEnabled(filter.inUse());
    // Connected only after the box has its initial state, so building the page with a filter
    // already in use does not pull the focus into the grid.
    onSignal(inUse, &QCheckBox::toggled, [values](bool checked) {
        values->setEnabled(checked);
        if (checked)
            values->setFocus();
        else
            values->clearExpressions();
    });
    return {inUse, values};
}

FilterPage::FilterPage(const PersonnelFilters& filters, bool offersContract, bool offersEmployee)
    : contract_(tableFor(filters.contract, "Contr")),
      employee_(tableFor(filters.employee, "Emple")) {
    setObjectName("TSConsulta");
    LayoutItems boxes;
    for (const ContractStatus& status : kContractStatuses) {
        auto* box = named(QString("CBIndActi") + status.letter, new QCheckBox(status.caption));
        box->setChecked(filters.FStValorIndicador.contains(status.letter));
        statuses_.push_back(box);
        boxes.push_back(box);
    }
    boxes.push_back(stretch);
    QGroupBox* statusGroup = group("GBIndi", "  Realizar Filtro por  ", column(boxes));

    auto* tables = named("PCFiltros", new QTabWidget);
    tables->addTab(panel("TSContratos", column({contract_.inUse, contract_.grid})), "Contratos");
    tables->addTab(panel("TbsEmpleado", column({employee_.inUse, employee_.grid})), "Biodata");
    tables->setTabVisible(0, offersContract);
    tables->setTabVisible(1, offersEmployee);

    QLabel* warning = label("LblAdvertencia",
                            "Al realizar este tipo de filtros no es posible realizar "
                            "modificaciones a los datos seleccionados.");
    QLabel* advice = label("LblModificar",
                           "Para realizar modificaciones a los datos por favor realice nuevamente "
                           "QBE sin seleccionar algun filtro o utilice el boton de Seleccionar "
                           "Dato que se encuentra en la forma principal.");
    warning->setWordWrap(true);
    advice->setWordWrap(true);
    setLayout(column({warning, advice, grow(row({statusGroup, grow(tables)}))}));
    // The statuses are a condition on the contract, so they are offered only along with the
    // contract's own tab.
    if (!offersContract)
        statusGroup->hide();
}

PersonnelFilters FilterPage::filters() const {
    PersonnelFilters chosen;
    // Box i stands for kContractStatuses[i], as the constructor adds them in that order: with the
    // first and third checked, the result is "AP".
    for (size_t i = 0; i < statuses_.size(); ++i)
        if (statuses_[i]->isChecked())
            chosen.FStValorIndicador += kContractStatuses[i].letter;
    chosen.contract.columns = contract_.grid->fields();
    chosen.employee.columns = employee_.grid->fields();
    return chosen;
}

bool FilterPage::isAnyBoxChecked() const {
    return std::ranges::any_of(findChildren<QCheckBox*>(), &QCheckBox::isChecked);
}

// Unchecking a table's box also clears and disables its grid, through the handler set in tableFor.
// A box that is already unchecked sends no signal.
void FilterPage::clear() {
    for (QCheckBox* box : findChildren<QCheckBox*>())
        box->setChecked(false);
}

}  // namespace pelvar
