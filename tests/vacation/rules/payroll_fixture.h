// A small payroll of the tests' own inside company 1, whose dates do not move with today's.
// Employee 900 has contract "1" since 10 January 2023, in group 7, which works Monday to Friday
// with no holidays from 2018 to 2025 and gives 15 days a year. Group 6 works on Saturdays too.
#pragma once

#include "support/test_session.h"
#include "vacation/rules/data_module.h"

namespace pelvar::test {

// Statements that set a scenario up. Dates are written 'YYYY-MM-DD', and rows are employee 900's.
QString groupHas(const QString& assignments);
QString contractHas(const QString& assignments);
QString flag(const QString& code, const QString& value = "S", int company = 1);
QString insertInto(const QString& table, const QString& columns, const QString& values);
QString notWorked(int id, const QString& from, const QString& to, int days);
// Another contract, hired on that day in that group.
QString contractOf(int employee, const QString& number, const QString& hired, int group);

struct StoredRow {
    int sequence = 1;
    int period = 1;
    const char* accrualStart = "2023-01-10";
    const char* accumulated = "15";
    const char* inTime = "15";
    const char* state = "A";
    const char* authorisation = "PROGRAMA";
    const char* firstDay = "2021-01-04";
    const char* lastDay = "2021-01-08";
};
QString inHistory(const StoredRow& row);
QString programmed(const StoredRow& row);

struct Scenario {
    const char* name;
    QString setUp;
    QString expected;
    const char* typed = "";  // as for Payroll::type
};

class Payroll : public ::testing::Test {
protected:
    explicit Payroll(Backend backend = {});

    // Back to the plain payroll, with these statements on top, and its vacation rows open.
    void given(const QString& statements = {});
    // Runs the work on each scenario. Its outcome is everything that the user was told or refused
    // with, followed by the text that the work returns, one to a line.
    void expectEach(const std::vector<Scenario>& scenarios,
                    const std::function<QString(const Scenario&)>& work);

    // Writes "field=text" pairs, separated by blanks, in order.
    void type(const QString& pairs);
    void newRow(const QString& pairs = "cod_empl=900");
    // Fifteen days from Monday 4 March 2024, ready to be saved.
    void newVacation(const QString& pairs = {});
    void editRow(int sequence, const QString& pairs);
    // The fields of the current row, and the columns of the stored ones, joined by "|".
    QString shown(const QString& fieldNames) const;
    QString stored(const QString& columns, const QString& table = "NM_ZELVO") const;

    TestServer server;
    TestSession session{server};
    TDtmNmZelvo module{session};
    HxClientDataSet& rows = module.QryNmZelvo;
};

}  // namespace pelvar::test
