/*
 * Runs the queries held in a template over the connection in DefaultDatabase, handing each result
 * to the report as rows it owns.
 */
#include "documents/reports/report_queries.h"

#include "platform/core/error.h"

namespace pelvar {

TQmFrxDataSet::TQmFrxDataSet(HxDCOMConnection& DataBase, const QString& sql,
                             const NamedValues& parameters)
    : HxClientDataSet("Query", &DataBase), DataSetRows(static_cast<const DataSet&>(*this)) {
    openStatement(sql, parameters);
}

QString TQmFrxDBComponents::serverName() const {
    return DefaultDatabase ? DefaultDatabase->name() : "(No asignado)";
}

std::unique_ptr<report::Rows> TQmFrxDBComponents::open(const QString& sql,
                                                       const NamedValues& parameters) {
    // With no connection, serverName() can still show a placeholder, but a query cannot run.
    if (!DefaultDatabase)
        throw Error("La consulta no tiene un servidor asignado.");
    return std::make_unique<TQmFrxDataSet>(*DefaultDatabase, sql, parameters);
}

}  // namespace pelvar
