// The form that deletes stored user reports.
#pragma once

#include <QDialog>
#include <QTableView>

#include "documents/reports/report_definitions.h"
#include "platform/dataset/data_source.h"

namespace pelvar {

class TFrmEliminarDRepo : public QDialog {
public:
    TFrmEliminarDRepo(Session& session, QString formTitle, QWidget* parent);

    // Shows the form, and tells whether any was deleted.
    bool EliminarReporteDinamico();

private:
    void BitBtn1Click();

    QString gStTituloForma;
    bool gBoEliminoReporte = false;
    ReportDefinitions QrDRepo;
    DataSource source_{"DtsDRepo", &QrDRepo};
    QTableView* DBGrdDRepo;
};

}  // namespace pelvar
