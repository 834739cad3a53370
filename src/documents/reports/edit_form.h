// The form that renames and redesigns stored user reports. Nothing is stored until it is accepted.
#pragma once

#include <QDialog>
#include <QPushButton>

#include "documents/reports/report_definitions.h"
#include "documents/reports/user_report.h"
#include "platform/dataset/data_source.h"

namespace pelvar {

class TFrmEditarDRepo : public QDialog {
public:
    TFrmEditarDRepo(Session& session, const DataSet& screenRows, const QString& formTitle,
                    QWidget* parent);

    void reject() override;

private:
    void BitBtnDisenoClick();
    void BitBtnAceptarClick();

    QString gStTituloForma;
    std::unique_ptr<ReportDefinitions> QrDRepo;
    DataSource source_{"DtsDRepo", QrDRepo.get()};
    UserReport frxRptDesign;
};

}  // namespace pelvar
