// The rows on a screen, fetched again by the screen's own export statement, in which the database
// works out what the screen calculates. They gain the names of their organisation levels.
#pragma once

#include "controls/tree/tree_module.h"
#include "data/session.h"

namespace pelvar {

class StatementRows : public HxClientDataSet {
public:
    // The statement stops short of its WHERE, and names the main table as the screen does. The
    // fields look like the screen's, and the data set is named after the program.
    StatementRows(Session& session, const QString& statement, const HxClientDataSet& screenRows,
                  TDtmGnArbol* tree);

private:
    void declareFieldsLike(const DataSet& screenRows);
    void addLevelNames();
    void ExpExcelOnCalcFields();

    Session& session_;
    TDtmGnArbol* tree_;
};

}  // namespace pelvar
