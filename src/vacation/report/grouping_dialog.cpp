/*
 * Offers the groupings of the report as radio buttons and turns the chosen one into an ORDER BY
 * clause. One table drives both the buttons and the clause, with the row number as button id.
 */
#include "vacation/report/grouping_dialog.h"

#include <QRadioButton>

#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"

namespace pelvar {
namespace {

// The position of a row is the number that grouping() returns and the report receives, so rows
// must not be reordered. A null column means no order.
constexpr struct {
    const char* caption;
    const char* column;
} kGroupings[] = {{"Centro de Costos", "COD_CCOS"},
                  {"Centro de Trabajo", "COD_CENP"},
                  {"Dependencia", "RMT_NIVE"},
                  {"Ninguno", nullptr}};

}  // namespace

TFrmMenu::TFrmMenu(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmMenu");
    setWindowTitle("Menu Reporte");
    setMinimumWidth(280);
    LayoutItems options;
    for (const auto& [caption, orderColumn] : kGroupings) {
        auto* option = new QRadioButton(caption);
        // Checks the row without a column, so a choice exists from the start. orderClause relies
        // on this, as it uses the id as an index.
        option->setChecked(!orderColumn);
        choice_.addButton(option, int(options.size()));
        options.push_back(option);
    }
    QPushButton* ok = pushButton("BitBtn1", "Aceptar", "aceptar", [this] { accept(); });
    ok->setDefault(true);
    setLayout(
        column({group("RadioGroup1", "Agrupar Por", column(options)),
                row({ok, pushButton("BitBtn2", "Cancelar", "cancelar", [this] { reject(); })})}));
    choice_.checkedButton()->setFocus();
}

QString TFrmMenu::orderClause() const {
    const char* first = kGroupings[grouping()].column;
    // Choice 1 gives "ORDER BY COD_CENP, cod_empl, ...", which keeps the rows of a group together
    // and sorts them by cod_empl within it.
    return first
               ? QString("ORDER BY %1, cod_empl, fec_cau1, fec_cau2, fec_dis1, fec_dis2").arg(first)
               : QString();
}

}  // namespace pelvar
