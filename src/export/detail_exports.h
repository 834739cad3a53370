// The detail data sets that a screen offers to export to Excel, beside its own rows.
#pragma once

#include "platform/dataset/client_data_set.h"

namespace pelvar {

struct TVxDatasetToExportItem {
    using Handler = std::function<void(TVxDatasetToExportItem&)>;

    QString Titulo;
    QString SQLInicial;
    QPointer<ClientDataSet> DataSet;
    Handler OnBeforeExport;

    // Opens the data set with the condition, order and parameters of the screen's rows.
    ClientDataSet& openFor(const ClientDataSet& screenRows);
};

class TVxDatasetToExportList {
public:
    // Returns its index. A data set that is listed already keeps its entry.
    int Add(ClientDataSet& aDataset, const QString& aTitulo,
            TVxDatasetToExportItem::Handler aOnBeforeExport = {});
    int IndexOf(const ClientDataSet& aDataset) const;  // or -1
    void remove(const ClientDataSet& dataSet);
    // The leading texts that are not blank, then the title of every entry.
    QStringList Titulos(const QStringList& leading) const;

    bool isEmpty() const { return items_.isEmpty(); }
    TVxDatasetToExportItem& operator[](int index) { return items_[index]; }

private:
    QList<TVxDatasetToExportItem> items_;
};

}  // namespace pelvar
