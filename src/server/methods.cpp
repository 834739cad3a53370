#include "server/methods.h"

#include "platform/core/calendar.h"
#include "platform/core/error.h"

namespace pelvar::server {
namespace {

// In: company.
ValueList AsignaEmpresa(const UserSession& session, const ValueList& in) {
    if (const int company = in[0].toInt(); company != Account::kAllCompanies)
        session.requireCompany(company);
    return {};
}

ValueList BuscarFechaServidor(const UserSession&, const ValueList&) {
    return {DateTime::now()};
}

// In: statement, then the values of its parameters.
ValueList EjecutarSQL(const UserSession& session, const ValueList& in) {
    session.execute(in[0].toString(), {in.begin() + 1, in.end()});
    return {};
}

// In: program code.
ValueList ActualizarSalidas(const UserSession& session, const ValueList& in) {
    session.database.run(
        "INSERT INTO GN_SALID (COD_USUA, COD_PROG, FEC_SALI) VALUES ($1, $2, $3)"
        " ON CONFLICT (COD_USUA, COD_PROG) DO UPDATE SET FEC_SALI = excluded.FEC_SALI",
        {session.account.code, in[0].toString(), DateTime::now()});
    return {};
}

// In: company, range code, 1, the amount to look up. Out: the value of the step that holds it.
ValueList calcularRango(const UserSession& session, const ValueList& in) {
    const RowSet steps = session.query(
        "SELECT VAL_RANG FROM NM_RANGO WHERE COD_EMPR = :EMPRESA AND COD_RANG = :RANGO"
        " AND VAL_DESD <= :VALOR AND (VAL_HAST IS NULL OR VAL_HAST >= :VALOR)"
        " AND VAL_RANG IS NOT NULL ORDER BY VAL_DESD DESC",
        {{"EMPRESA", in[0]}, {"RANGO", in[1]}, {"VALOR", in[3].toDouble()}});
    if (steps.rowCount() == 0)
        throw Error(QString("El rango %1 no tiene valores definidos en la empresa %2.")
                        .arg(in[1].toString(), in[0].toString()));
    return steps.row(0);
}

// In: company, employee, contract, from, to. Out: the commercial days of that span that lie within
// the contract, less those not worked.
ValueList CalcularDias(const UserSession& session, const ValueList& in) {
    const QString ofContract =
        " WHERE COD_EMPR = :EMPRESA AND COD_EMPL = :EMPLEADO AND NRO_CONT = :CONTRATO";
    const NamedValues key{{"EMPRESA", in[0]}, {"EMPLEADO", in[1]}, {"CONTRATO", in[2]}};
    const RowSet contracts =
        session.query("SELECT FEC_INGR, FEC_VENC FROM NM_CONTR" + ofContract, key);
    if (contracts.rowCount() == 0)
        throw Error(QString("El empleado %1 no tiene el contrato %2.")
                        .arg(in[1].toString(), in[2].toString()));

    const auto day = [&](const Value& date) {
        return session.dialect.fitted(date, Type::DateTime).toDateTime().withoutTime();
    };
    const ValueList contract = contracts.row(0);
    const DateTime first = std::max(day(in[3]), day(contract[0]));
    const DateTime last =
        contract[1].isNull() ? day(in[4]) : std::min(day(in[4]), day(contract[1]));
    if (last < first)
        return {0};

    int days = DiasEntreFechas('C', first, last);
    DateTime uncounted = first;  // where records overlap, a day is taken off once
    const RowSet absences = session.query(
        "SELECT FEC_DESD, FEC_HAST FROM NM_DIASN" + ofContract + " ORDER BY FEC_DESD", key);
    for (int i = 0; i < absences.rowCount(); ++i) {
        const DateTime from = std::max(day(absences.columns[0].value(i)), uncounted);
        const DateTime to = std::min(day(absences.columns[1].value(i)), last);
        if (from <= to) {
            days -= DiasEntreFechas('C', from, to);
            uncounted = to.addDays(1);
        }
    }
    return {std::max(days, 0)};
}

// In: the program codes as comma text. Out: their paths, empty for one that has none. The session
// text that follows holds the password, and goes into no path.
ValueList BuscarPathProgramaArreglo(const UserSession& session, const ValueList& in) {
    QStringList paths;
    for (const QString& code : splitCommaText(in[0].toString()))
        paths << session.database
                     .scalar("SELECT RUT_PROG FROM GN_PROGR WHERE UPPER(COD_PROG) = $1",
                             {code.trimmed().toUpper()})
                     .toString();
    return {joinCommaText(paths)};
}

// In: the name of a function, then its arguments. Out: an error text, empty when done, then the
// results. The functions are the other methods.
ValueList Generic(const UserSession& session, const ValueList& in) {
    try {
        const NamedMethod& method = methodNamed(in[0].toString());
        if (method.run == &Generic || in.size() <= method.leastArguments)
            throw Error("Llamada no válida a la función " + in[0].toString());
        ValueList out = method.run(session, {in.begin() + 1, in.end()});
        out.insert(out.begin(), "");
        return out;
    } catch (const Error& error) {
        return {error.message()};
    }
}

constexpr NamedMethod kMethods[] = {
    {u"AsignaEmpresa", 1, &AsignaEmpresa},
    {u"BuscarFechaServidor", 0, &BuscarFechaServidor},
    {u"EjecutarSQL", 1, &EjecutarSQL},
    {u"ActualizarSalidas", 1, &ActualizarSalidas},
    {u"calcularRango", 4, &calcularRango},
    {u"CalcularDias", 5, &CalcularDias},
    {u"BuscarPathProgramaArreglo", 1, &BuscarPathProgramaArreglo},
    {u"Generic", 1, &Generic},
};

}  // namespace

const NamedMethod& methodNamed(const QString& name) {
    for (const NamedMethod& method : kMethods)
        if (sameName(method.name, name))
            return method;
    throw Error("El servidor no tiene el método " + name);
}

}  // namespace pelvar::server
