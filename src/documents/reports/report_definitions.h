// The user reports that are stored for the session's program: the rows of GN_DREPO.
#pragma once

#include "data/hx_client_data_set.h"
#include "data/session.h"
#include "platform/report/template.h"

namespace pelvar {

class ReportDefinitions : public HxClientDataSet {
public:
    static constexpr int kLongestName = 50;

    // Opens the rows.
    explicit ReportDefinitions(Session& session, const QString& provider = kGenericProvider);

    int proposedNumber() const;
    void add(const QString& name, const report::Template& design);

    // Of the current row.
    bool hasTemplate() const { return !field("REP_PLAN").asBytes().isEmpty(); }
    report::Template storedTemplate() const;
    void storeTemplate(const report::Template& design);

private:
    int nextNumber();
    void QrDRepoBeforePost();

    Session& session_;
};

}  // namespace pelvar
