/*
 * Keeps the detail data sets that can be exported with a screen, and opens one so that it follows
 * the screen's current query. Add records the SQL that a data set has at that moment; openFor
 * starts from that text each time and merges in the screen's condition, order and parameters.
 * Entries are found by the address of their data set.
 */
#include "export/detail_exports.h"

#include "platform/core/error.h"
#include "platform/sql/clauses.h"

namespace pelvar {

ClientDataSet& TVxDatasetToExportItem::openFor(const ClientDataSet& screenRows) {
    if (!DataSet)
        throw Error("Debe establecer un dataset de detalle válido para exportar.");
    DataSet->close();
    // Going back to the first SQL keeps the conditions of an earlier export from piling up. The
    // handler runs next and may change the command, since the text is parsed only after it.
    DataSet->SetCommandText(SQLInicial);
    if (OnBeforeExport)
        OnBeforeExport(*this);

    const sql::Select screen = sql::Select::parse(screenRows.commandText());
    sql::Select detail = sql::Select::parse(DataSet->commandText());
    // The parentheses keep an OR on either side from spreading: "A OR B" with "C" gives "(A OR B)
    // AND (C)". Only the condition and order are taken from the screen, so the columns they name
    // must also be known to the detail query.
    if (!screen.where.isEmpty())
        detail.where = detail.where.isEmpty() ? screen.where
                                              : '(' + detail.where + ") AND (" + screen.where + ')';
    if (!screen.orderBy.isEmpty())
        detail.orderBy = screen.orderBy;
    DataSet->SetCommandText(detail.text());
    DataSet->params().assignFrom(screenRows.params());
    DataSet->reopen();
    return *DataSet;
}

int TVxDatasetToExportList::Add(ClientDataSet& aDataset, const QString& aTitulo,
                                TVxDatasetToExportItem::Handler aOnBeforeExport) {
    if (IndexOf(aDataset) < 0)
        items_.push_back({aTitulo.trimmed(), aDataset.commandText().trimmed(), &aDataset,
                          std::move(aOnBeforeExport)});
    return IndexOf(aDataset);
}

int TVxDatasetToExportList::IndexOf(const ClientDataSet& aDataset) const {
    for (int index = 0; index < items_.size(); ++index)
        if (items_[index].DataSet == &aDataset)
            return index;
    return -1;
}

void TVxDatasetToExportList::remove(const ClientDataSet& dataSet) {
    // Entries after the removed one move down by one, so indexes obtained earlier no longer hold
    // for them.
    if (const int index = IndexOf(dataSet); index >= 0)
        items_.removeAt(index);
}

QStringList TVxDatasetToExportList::Titulos(const QStringList& leading) const {
    QStringList titles;
    for (const QString& text : leading)
        if (!text.trimmed().isEmpty())
            titles << text.trimmed();
    // Blank leading texts are left out, which shifts the entries: with "Datos" and " " leading,
    // entry 0 has title 1, not 2.
    for (const TVxDatasetToExportItem& item : items_)
        titles << item.Titulo;
    return titles;
}

}  // namespace pelvar
