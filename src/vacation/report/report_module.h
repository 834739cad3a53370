// The report data module: runs the vacation report over the rows that the screen has selected.
#pragma once

#include "platform/report/report.h"
#include "vacation/report/grouping_dialog.h"
#include "vacation/rules/data_module.h"

namespace pelvar {

enum class ReportOutput { Preview, Printer };

class TDtmReporte : public QObject {
public:
    TDtmReporte(const Session& session, TDtmNmZelvo& vacations);

    // What the screen's report buttons do: asks for the grouping, fetches the rows again in its
    // order, and shows or prints them.
    void run(ReportOutput output, TFrmMenu& menu, const DataSet& CdsGnEmpre, QWidget* parent);
    // Gives the report its rows and variables. The rows must already be in the grouping's order.
    void IniciarReporte(int grouping, const DataSet& CdsGnEmpre);

    report::Report frxReport1{"frxReport1", this};

private:
    const Session& session_;
    TDtmNmZelvo& vacations_;
};

}  // namespace pelvar
