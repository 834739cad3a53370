/*
 * Builds a modal dialog around a read-only grid whose rows come from the caller's data set.
 */
#include "framework/dialogs/grid_dialog.h"

#include <QDialog>
#include <QHeaderView>

#include "platform/widgets/buttons.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/layouts.h"

namespace pelvar {

void GridDialog::show(QWidget* parent, DataSet& rows) const {
    DataSource source("dts" + rows.objectName(), &rows);
    QDialog dialog(parent);
    dialog.setObjectName(name);
    dialog.setWindowTitle(caption);

    auto* list = new DbGrid(gridName, &source);
    list->readOnly = true;
    list->setColumns(columns);
    list->horizontalHeader()->setStretchLastSection(true);
    QPushButton* close = pushButton("BtnCerrar", "&Cerrar", "cerrar", [&] { dialog.accept(); });
    close->setDefault(true);
    dialog.setLayout(column({list, row({stretch, close})}));
    dialog.resize(list->horizontalHeader()->length() + 80, 280);
    // This blocks until the dialog closes, which keeps the local data source, and the rows it
    // refers to, alive for as long as the grid uses them.
    dialog.exec();
}

}  // namespace pelvar
