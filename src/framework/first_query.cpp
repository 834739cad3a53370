/*
 * Runs the query with which a screen opens, from the filter left in the session by the host
 * program. runFirstQuery checks the right to query, has criteriaOf rewrite the filter for the main
 * table, and gives the result to the form's query control. If nothing is found and the user may
 * insert, startRowFrom begins a row with the filter's values.
 */
#include "framework/first_query.h"

#include "controls/query/criteria.h"
#include "controls/query/host_filter.h"
#include "framework/master_form.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/sql/clauses.h"

namespace pelvar {
namespace {

bool namesAField(const QString& filter, const DataSet& rows) {
    return std::ranges::any_of(rows.fields(), [&](const auto& field) {
        return filter.contains(field->name(), Qt::CaseInsensitive);
    });
}

// Each term in capitals and on the main table, so that it cannot reach past the company condition.
QString criteriaOf(const QString& filter, const QString& alias) {
    const QString prefix = alias.isEmpty() ? QString() : alias + '.';
    QString criteria;
    for (QString term : sql::splitAt(asciiUpper(filter), u"AND")) {
        if (!sql::isSingleCondition(term))
            throw Error("El filtro recibido del programa anterior no es válido:\r" + filter);
        const qsizetype name = term.startsWith("UPPER(") ? qsizetype(strlen("UPPER(")) : 0;
        // With alias C, "COD_CLIE = 5" becomes "C.COD_CLIE = 5", and "UPPER(NOMBRE) = 'X'" becomes
        // "UPPER(C.NOMBRE) = 'X'". Terms that already have the prefix or open with a parenthesis
        // stay as they are.
        if (!term.mid(name).trimmed().startsWith(prefix) && !term.startsWith('('))
            term = term.left(name) + prefix + term.mid(name).trimmed();
        // AND binds tighter than OR, so a term with an OR needs parentheses to stay one condition.
        criteria += " AND " + (sql::findKeyword(term, "OR") < 0 ? term : '(' + term + ')');
    }
    return criteria;
}

// The new row is left unposted, for the user to complete.
void startRowFrom(const QString& filter, DataSet& rows) {
    rows.append();
    for (const auto& [name, value] : HallarVariyValor(filter)) {
        Field& field = rows[unqualified(name)];
        if (isNumber(field.type()) && sql::isNumber(value))
            field.set(value.toDouble());
        else
            field.setText(value);
    }
}

void AgregarColumnasAuditor(DbGrid& grid) {
    grid.addColumn({"act_usua"});
    grid.addColumn({.fieldName = "act_hora", .width = 18});
    grid.addColumn({"act_esta"});
}

}  // namespace

void runFirstQuery(TfrmFormaMaestro& form) {
    Session& session = form.session;
    HxClientDataSet& rows = form.mainDataSet();
    // The audit columns come before the early return, so an auditor gets them even when no query
    // runs.
    if (session.gBoAuditor)
        AgregarColumnasAuditor(*form.DBGFrm);

    if (!granted(session.gStPermConsultar) || !namesAField(session.gStFiltroHost, rows))
        return;
    // In capitals because criteriaOf compares it with terms already in capitals.
    const QString alias = asciiUpper(sql::aliasOf(rows.commandText(), rows.HxMainTable));
    form.DBQbe1->Vxquery(criteriaOf(session.gStFiltroHost, alias));
    if (rows.isEmpty() && granted(session.gStPermInsertar))
        startRowFrom(session.gStFiltroHost, rows);
}

}  // namespace pelvar
