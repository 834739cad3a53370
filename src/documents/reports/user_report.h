// A user's report with all that it can reach: the screen's rows, the company's, the session's
// values, the amount in words and queries of its own.
#pragma once

#include "data/session.h"
#include "documents/reports/report_queries.h"
#include "platform/report/report.h"

namespace pelvar {

class UserReport : public report::Report {
public:
    UserReport(Session& session, const DataSet& screenRows, const QString& formTitle);

private:
    void openCompany(int company);

    HxClientDataSet CdsGnEmpre;
    TQmFrxDBComponents QmFrxDBComponents1;
};

}  // namespace pelvar
