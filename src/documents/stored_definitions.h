// What the tables of user reports and of Word merges have in common: audited rows that are
// numbered within a program, in columns named FOR_ and RMT_ plus the table's suffix.
#pragma once

#include "data/hx_client_data_set.h"
#include "data/session.h"

namespace pelvar {

class StoredDefinitions : public HxClientDataSet {
public:
    static constexpr int kLongestName = 50;

    // For a default name: the first number not in use, from the count of rows on.
    int proposedNumber() const;
    // Shows only the rows that the user may change or delete: of an auditor, those he saved last.
    void showChangeableOnly();

protected:
    // Declares the audit fields.
    StoredDefinitions(const QString& name, Session& session, const QString& provider, QString table,
                      QString suffix);

    // Starts a row with the program and the number after its highest.
    void appendNumbered();
    // Writes who changes the row, and when.
    void sign();

private:
    Session& session_;
    QString table_;
    QString suffix_;
};

}  // namespace pelvar
