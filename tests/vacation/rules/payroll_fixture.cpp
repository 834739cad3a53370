/*
 * Fills a test database with a small payroll and drives the vacation rows on top of it. The free
 * functions only return SQL text; given() puts a scenario's text after the plain starting data and
 * runs the whole, so a scenario's statements can override the defaults. The constructor loads the
 * employees, groups and calendars that scenarios share, and given() must run before the row
 * helpers because it is what opens `rows`. expectEach() joins the two halves: it resets, lets the
 * test type and read, and compares messages, error and result as one text.
 */
#include "vacation/rules/payroll_fixture.h"

#include <QRegularExpression>

namespace pelvar::test {
namespace {

// Turns '2023-01-10' into '2023-01-10 00:00:00', so that tests can write bare dates. The closing
// quote must follow the day, so a date that already has a time is left as it is.
QString withTimes(QString statements) {
    static const QRegularExpression date(R"('(\d{4}-\d\d-\d\d)')");
    return statements.replace(date, R"('\1 00:00:00')");
}

// Each group has the calendar type of its own number.
QString calendars() {
    // Covers 2018 to 2025 without holidays, so 25 December is a working day if the weekday is.
    // Enjoyment tests depend on both ends of this range.
    QStringList days;
    for (const auto& [group, lastWeekDay] : {std::pair(7, Qt::Friday), {6, Qt::Saturday}})
        for (QDate day(2018, 1, 1); day.year() <= 2025; day = day.addDays(1))
            days << QString("(1, %1, 'C', '%2', %3)")
                        .arg(group)
                        .arg(day.toString(Qt::ISODate),
                             day.dayOfWeek() <= lastWeekDay ? "'S', 'H'" : "'N', 'D'");
    return "INSERT INTO GN_CALEN (COD_EMPR, COD_TIPC, INI_TIPC, FEC_CALE, IND_LABO, TIP_DIAS) "
           "VALUES " +
           days.join(',');
}

// Whatever a scenario changes in tables not reset here, such as GN_CALEN or GN_EMPRE, stays
// changed for the scenarios after it.
QString plainPayroll() {
    QString statements;
    for (const char* table : {"NM_ZELVO", "NM_VACAC", "NM_CONTR", "NM_DIASN", "NM_DIAFA",
                              "NM_AUSEN", "NM_NOVED", "NM_APLVA", "NM_ENCAR", "NM_DECON"})
        statements += QString("DELETE FROM %1 WHERE COD_EMPL BETWEEN 900 AND 902;").arg(table);
    // Groups 6 and 7 get parameters and group 8 gets none, which some tests rely on. Flags of
    // company 2 are kept. The contract comes last, after the old ones were deleted.
    return statements + R"(
        DELETE FROM GN_BRONF WHERE EMP_VARI <> 2;
        DELETE FROM NM_BENES;
        DELETE FROM NM_PAVAC WHERE COD_GPRO IN (6, 7);
        INSERT INTO NM_PAVAC (COD_EMPR, COD_GPRO, EST_PRVA, DES_DI31, PRO_DTRA, DEC_AUIC, COR_FEDE)
            VALUES (1, 7, 'N', 'N', 'N', 'N', 'N'), (1, 6, 'S', 'S', 'S', 'N', 'N');
        UPDATE NM_GPROT SET CAL_VACA = COD_GPRO, INI_CALV = 'C' WHERE COD_GPRO IN (6, 7);
        UPDATE NM_PARCO SET COD_VACT = 100;
        UPDATE NM_CONCE SET COD_RANG = 1, RAN_UNIC = 'S', MAN_RANG = 'S' WHERE COD_CONC = 100;
        UPDATE NM_RANGO SET VAL_RANG = 15 WHERE COD_RANG = 1;)" +
           contractOf(900, "1", "2023-01-10", 7);
}

// A constant array is ready before dynamic initialisation, which matters because a global in
// another test file calls inHistory() while it is being built.
constexpr char kPeriodColumns[] =
    "SEC_EMPL, PER_DISF, FEC_CAU1, FEC_CAU2, DIA_ACUM, DIA_TOMT, DIA_TOMD, AUT_MINT";

// The order must follow kPeriodColumns, with a fixed 0 for DIA_TOMD. The day counts are unquoted
// text, so a scenario can pass "0.3" or "NULL".
QString periodValues(const StoredRow& row) {
    // A period lasts a year less a day: 2023-01-10 ends on 2024-01-09.
    const QDate end = QDate::fromString(row.accrualStart, Qt::ISODate).addYears(1).addDays(-1);
    return QString("%1, %2, '%3', '%4', %5, %6, 0, '%7'")
        .arg(row.sequence)
        .arg(row.period)
        .arg(row.accrualStart, end.toString(Qt::ISODate), row.accumulated, row.inTime,
             row.authorisation);
}

}  // namespace

// The assignments go in as raw SQL, so one call can set several columns, and later calls add to
// earlier ones.
QString groupHas(const QString& assignments) {
    return "UPDATE NM_PAVAC SET " + assignments + " WHERE COD_GPRO = 7;";
}

QString contractHas(const QString& assignments) {
    return "UPDATE NM_CONTR SET " + assignments + " WHERE COD_EMPL = 900 AND NRO_CONT = '1';";
}

// The value is stored untouched, spaces and letter case included, since tests check how it is
// read.
QString flag(const QString& code, const QString& value, int company) {
    return QString(
               "INSERT INTO GN_BRONF (COD_VARI, VAL_VARI, EMP_VARI, PAI_VARI) "
               "VALUES ('%1', '%2', %3, 0);")
        .arg(code, value)
        .arg(company);
}

QString insertInto(const QString& table, const QString& columns, const QString& values) {
    return QString("INSERT INTO %1 (COD_EMPR, COD_EMPL, NRO_CONT, %2) VALUES (1, 900, '1', %3);")
        .arg(table, columns, values);
}

// `days` is stored as given and not derived from the dates, so the two may disagree on purpose.
QString notWorked(int id, const QString& from, const QString& to, int days) {
    return insertInto("NM_DIASN", "RMT_DIAS, COD_CONC, FEC_DESD, FEC_HAST, NUM_DIAS",
                      QString("%1, 200, '%2', '%3', %4").arg(id).arg(from, to).arg(days));
}

// The cost centre depends on the group, which lets a test see from the row which contract it was
// filled from.
QString contractOf(int employee, const QString& number, const QString& hired, int group) {
    return QString(
               "INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT, IND_ACTI, TIP_CONT, "
               "FEC_INGR, COD_GPRO, COD_CCOS) VALUES (1, %1, '%2', 'A', 'I', '%3', %4, %5);")
        .arg(employee)
        .arg(number, hired)
        .arg(group)
        .arg(group == 7 ? 10 : 20);
}

// Uses the period part of the row only; state and enjoyment dates have no column here.
QString inHistory(const StoredRow& row) {
    return insertInto("NM_VACAC", kPeriodColumns, periodValues(row));
}

// The negated sequence serves as RMT_VACA, so rows in one scenario need different sequences. The
// return date repeats the last day and the payment date the first. No cost centre is written.
QString programmed(const StoredRow& row) {
    return insertInto(
        "NM_ZELVO",
        kPeriodColumns + QString(", RMT_VACA, EST_PRVA, FEC_DIS1, FEC_DIS2, FEC_REGR, FEC_PAGO, "
                                 "ULT_SUEL, PRO_VARI, COM_DINE, VAL_PAGO, DIA_PAGT, DIA_PAGD, "
                                 "NUM_CHEQ, ACT_USUA, ACT_ESTA, COD_GPRO"),
        periodValues(row) +
            QString(", -%1, '%2', '%3', '%4', '%4', '%3', 0, 0, 0, 0, 5, 0, '0', 'OTRO', 'A', 7")
                .arg(row.sequence)
                .arg(row.state, row.firstDay, row.lastDay));
}

// Employee 900 exists in two companies under different names, to show up a lookup that ignores the
// company. The space after one surname is there to be trimmed.
Payroll::Payroll(Backend backend) : server(backend) {
    server.execute(withTimes(R"(
        INSERT INTO BI_EMPLE (COD_EMPR, COD_EMPL, NOM_EMPL, APE_EMPL, COD_INTE) VALUES
            (1, 900, 'ANA', 'MUÑOZ ', 'A-900'), (1, 901, 'LUIS', 'PEÑA', 'A-901'),
            (2, 900, 'EVA', 'ROCA', 'B-900');
        INSERT INTO NM_GPROT (COD_EMPR, COD_GPRO, NOM_GPRO) VALUES
            (1, 6, 'TURNOS'), (1, 7, 'OFICINA'), (1, 8, 'COLECTIVAS');
        INSERT INTO NM_RANGO (COD_EMPR, COD_RANG, VAL_DESD, VAL_RANG) VALUES (1, 2, 0, 20);
        INSERT INTO NM_ESCAR (COD_EMPR, COD_ESCA, IND_ESCA) VALUES (1, 'UNI', 'U');)" +
                             calendars()));
    rows.SetCommandText(
        "SELECT * FROM NM_ZELVO WHERE COD_EMPL BETWEEN 900 AND 902 ORDER BY COD_EMPR, SEC_EMPL");
}

void Payroll::given(const QString& statements) {
    // Closed before the tables change and opened at the end, so that the rows are read from the
    // new data.
    rows.close();
    server.execute(withTimes(plainPayroll() + statements));
    session.script.texts.clear();
    // Makes the module read the company's settings again after the statements have changed them.
    module.companyChanged();
    rows.open();
}

void Payroll::expectEach(const std::vector<Scenario>& scenarios,
                         const std::function<QString(const Scenario&)>& work) {
    for (const Scenario& scenario : scenarios) {
        given(scenario.setUp);
        QString result;
        const QString error = errorOf([&] { result = work(scenario); });
        // Messages come first, one per line, then the error or the result. When work() throws,
        // `result` is still empty, so the last line holds just one of the two.
        EXPECT_EQ((session.script.texts << error + result).join('\n'), scenario.expected)
            << scenario.name;
    }
}

// Assigns from left to right, as a user would type. Spaces separate the pairs, so a value cannot
// contain one; "cod_empl=" empties the field.
void Payroll::type(const QString& pairs) {
    for (const QString& pair : pairs.split(' ', Qt::SkipEmptyParts))
        rows[pair.section('=', 0, 0)].setText(pair.section('=', 1));
}

void Payroll::newRow(const QString& pairs) {
    rows.append();
    type(pairs);
}

// The test's own pairs come last and can therefore overwrite these. The salary makes a day worth
// 100000.
void Payroll::newVacation(const QString& pairs) {
    newRow("cod_empl=900 ult_suel=3000000 fec_pago=01/03/2024 fec_dis1=04/03/2024 " + pairs);
}

void Payroll::editRow(int sequence, const QString& pairs) {
    // A failed ASSERT leaves only this helper, so the calling test goes on.
    ASSERT_TRUE(rows.locate({{"sec_empl", sequence}}));
    rows.edit();
    type(pairs);
}

// Names must be separated by exactly one space, because empty parts are not skipped. An empty
// field shows as nothing between two bars.
QString Payroll::shown(const QString& fieldNames) const {
    QStringList texts;
    for (const QString& name : fieldNames.split(' '))
        texts << rows[name].asString();
    return texts.join('|');
}

// Reads the database and not the open rows. Sorting by the first column gives a fixed order, and
// midnight times are removed so that dates compare as they were written.
QString Payroll::stored(const QString& columns, const QString& table) const {
    return server
        .rows(QString("SELECT %1 FROM %2 WHERE COD_EMPL BETWEEN 900 AND 902 ORDER BY 1")
                  .arg(columns, table))
        .join(' ')
        .remove(" 00:00:00");
}

}  // namespace pelvar::test
