// The user reports that are stored for the session's program: the rows of GN_DREPO.
#pragma once

#include "documents/stored_definitions.h"
#include "platform/report/template.h"

namespace pelvar {

class ReportDefinitions : public StoredDefinitions {
public:
    // Opens the rows.
    explicit ReportDefinitions(Session& session, const QString& provider = kGenericProvider);

    void add(const QString& name, const report::Template& design);

    // Of the current row.
    bool hasTemplate() const { return !field("REP_PLAN").asBytes().isEmpty(); }
    report::Template storedTemplate() const;
    void storeTemplate(const report::Template& design);

private:
    void QrDRepoBeforePost();
};

}  // namespace pelvar
