/*
 * Invents a demo company's employees, contracts and vacations and gathers them as rows in memory;
 * nothing reaches the database until loadInto. Known employees go in first, because fillUpTo tops
 * up from the running counts of employees and vacation rows. An invented employee gets a number of
 * rows, which is spread over yearly periods and then over parts of a period. One generator, seeded
 * with the company, makes the random choices, so adding or moving a draw changes the data that
 * follows it.
 */
#include "server/demo/staff.h"

#include "platform/core/error.h"
#include "server/demo/demo.h"

namespace pelvar::server::demo {
namespace {

constexpr int kEntitledDays = 15;
// An employee with 8 periods is hired in the ninth year before the demo's, still within the ten
// years of kYearsBack.
constexpr int kMostPeriods = 8;  // keeps every vacation inside the calendar

constexpr const char* kWomen[] = {"MARÍA", "LUZ",    "ÁNGELA",  "CAROLINA", "DIANA",  "SOFÍA",
                                  "PAOLA", "MÓNICA", "CLAUDIA", "NATALIA",  "LUCÍA",  "JULIANA",
                                  "MARTA", "XIMENA", "ROCÍO",   "CATALINA", "GLORIA", "VIVIANA"};
constexpr const char* kMen[] = {"JOSÉ",  "CARLOS", "JULIÁN", "CAMILO",  "JORGE",    "ÓSCAR",
                                "DIEGO", "JUAN",   "ÁLVARO", "HERNÁN",  "MAURICIO", "SEBASTIÁN",
                                "IVÁN",  "FELIPE", "RAÚL",   "GUSTAVO", "NICOLÁS",  "WILSON"};
constexpr const char* kSurnames[] = {
    "RODRÍGUEZ", "GÓMEZ",   "GONZÁLEZ", "GARCÍA",   "LÓPEZ",    "PEÑA",     "SÁNCHEZ", "RAMÍREZ",
    "PÉREZ",     "DÍAZ",    "ROJAS",    "MORENO",   "JIMÉNEZ",  "CASTAÑO",  "VARGAS",  "TORRES",
    "OSPINA",    "PATIÑO",  "RESTREPO", "CÁRDENAS", "QUINTERO", "MOSQUERA", "LONDOÑO", "SUÁREZ",
    "ACOSTA",    "ZULUAGA", "MEJÍA",    "NIÑO",     "ARIAS",    "BERMÚDEZ", "CAICEDO", "MONTAÑO"};

// The leading space lets this be appended to another list. The order must match the values that
// placedIn adds.
constexpr char kPlacementColumns[] =
    " COD_CCOS COD_CARG COD_TNOM COD_GPRO COD_CENP COD_ARBO IDE_ARBO COD_NIV1 COD_NIV2 COD_NIV3"
    " COD_NIV4 RMT_NIVE";
// Shared by the vacations and their history, so addVacation builds these thirteen values first, in
// this order.
constexpr char kPeriodColumns[] =
    "COD_EMPR COD_EMPL NRO_CONT SEC_EMPL PER_DISF FEC_CAU1 FEC_CAU2 DIA_ACUM DIA_TOMT DIA_TOMD"
    " FEC_DIS1 FEC_DIS2 AUT_MINT";

// Appends the placement to a row, so kPlacementColumns must come last in its table's list. The
// last node of the path goes in twice, for COD_NIV4 and RMT_NIVE.
ValueList placedIn(const Position& at, ValueList row) {
    row.insert(row.end(), {at.costCentre, at.post, int(at.week()), at.group, at.workCentre, kTree,
                           kTreeKind, at.path[0], at.path[1], at.path[2], at.path[3], at.path[3]});
    return row;
}

// The share of the total that falls to one of so many parts, the first ones taking the remainder.
int shareOf(int total, int parts, int part) {
    // 15 days in 2 parts give 8 and 7; the shares add up to the total. Needs at least one part.
    return total / parts + (part < total % parts ? 1 : 0);
}

}  // namespace

// Keeps a reference to the calendar, which must outlive this object. The positions are moved in
// and stay unchanged, because contracts refer to them in place.
Staff::Staff(int company, std::vector<Position> positions, const WorkCalendar& calendar, int year)
    : company_(company),
      positions_(std::move(positions)),
      calendar_(calendar),
      year_(year),
      random_(company),
      employees_("BI_EMPLE",
                 "COD_EMPR COD_EMPL NOM_EMPL APE_EMPL COD_INTE TIP_DOCU SEX_EMPL NAC_IONA EST_CIVI "
                 "FEC_NACI"),
      contracts_("NM_CONTR", QString("COD_EMPR COD_EMPL NRO_CONT IND_ACTI TIP_CONT TIP_SALA "
                                     "FOR_PAGO CAL_LIQV FEC_INGR FEC_VENC FEC_PPRU COD_ESCA "
                                     "COD_AREA") +
                                 kPlacementColumns),
      vacations_("NM_ZELVO", QString(kPeriodColumns) +
                                 " RMT_VACA FEC_REGR ULT_SUEL PRO_VARI COM_DINE FEC_PAGO VAL_PAGO"
                                 " DIA_PAGT DIA_PAGD NUM_CHEQ COD_ENTI COD_SUCU ACT_USUA ACT_HORA"
                                 " ACT_ESTA FEC_SOLI EST_PRVA ADJ_VALI TIP_VACA CON_TVAC" +
                                 kPlacementColumns),
      history_("NM_VACAC", kPeriodColumns) {}

// Needs a first position and at least one with a Monday to Saturday week, since the search result
// is dereferenced unchecked.
void Staff::addKnownEmployees() {
    const Position& office = positions_.front();
    const Position& plant =
        *std::ranges::find(positions_, WorkCalendar::MondayToSaturday, &Position::week);
    // Adds the employee and a first contract at the office, and returns the contract so that
    // vacations can be added to it.
    const auto hire = [&](int code, const char* name, const char* surname, QDate hired) {
        addEmployee(code, name, surname, code != kCordero);
        return addContract({code, "1", hired, office});
    };

    // Their dates keep the same distance from the demo's year, whichever it is.
    const auto yearsAgo = [this](int years, int month, int day) {
        return QDate(year_ - years, month, day);
    };
    hire(kMunoz, "ANDREA", "MUÑOZ", yearsAgo(4, 3, 1));

    // Kept in a variable because addVacation advances its lastSequence: these two vacations get 1
    // and 2. The one in state L also goes to the history.
    Contract cordero = hire(kCordero, "FERNANDO", "CORDERO", yearsAgo(5, 1, 15));
    addVacation(cordero, {1, kEntitledDays, kEntitledDays, yearsAgo(4, 2, 7), 'L'});
    addVacation(cordero, {2, kEntitledDays, kEntitledDays, yearsAgo(3, 2, 6), 'A'});

    hire(kONeil, "INES", "O'NEIL", yearsAgo(4, 7, 1));
    // A second contract for the same employee, active like the first, but with the plant's longer
    // week.
    addContract({kONeil, "2", yearsAgo(3, 2, 1), plant});

    Contract ingrid = hire(kIngrid, "INGRID", "SALCEDO", yearsAgo(4, 2, 1));
    addVacation(ingrid, {1, kEntitledDays, 10, yearsAgo(3, 9, 4), 'P'});

    Contract clerk = hire(kClerk, "NOHORA", "BELTRÁN", yearsAgo(4, 5, 2));
    addVacation(clerk, {1, kEntitledDays, kEntitledDays, yearsAgo(3, 9, 11), 'P'});
}

// With 20 employees to invent, those at 7 and 15 get no vacation and 18 share the rows. For 40
// missing rows the first 4 get 3 and the other 14 get 2.
void Staff::fillUpTo(int employees, int rows) {
    // One in eight has no vacation yet.
    const int count = std::max(employees - employeeCount_, 0), withRows = count - count / 8;
    const int missing = rows - rowCount_;
    // An employee holds at most 8 periods of 15 one-day parts, 120 rows; more would leave parts
    // without days. The product is taken in 64 bits so that it cannot overflow. With nobody to
    // add, any missing row is refused here.
    if (employees < employeeCount_ || missing < 0 ||
        missing > qint64(withRows) * kMostPeriods * kEntitledDays)
        throw Error(QString("No es posible repartir %1 registros de vacaciones entre %2 empleados.")
                        .arg(rows)
                        .arg(employees));
    for (int i = 0, served = 0; i < count; ++i)
        addInventedEmployee(i % 8 == 7 ? 0 : shareOf(missing, withRows, served++));
}

void Staff::addEmployee(int code, const QString& name, const QString& surname, bool woman) {
    // Births spread over some thirty years from the start of the sixtieth year before the demo's,
    // so even the youngest is an adult when hired.
    const QDate born = QDate(year_ - 60, 1, 1).addDays(below(30 * 365));
    employees_.add({company_, code, name, surname,
                    QString("E%1").arg(++employeeCount_, 5, 10, QChar('0')), "C", woman ? "F" : "M",
                    "N", QString(QChar("SCU"[below(3)])), DateTime(born)});
}

// Takes the number of vacation rows to create; zero gives an employee with a contract alone.
void Staff::addInventedEmployee(int rows) {
    const auto pick = [this](const auto& names) { return QString(names[below(std::size(names))]); };
    // Each count has its own band of 97 codes, so two invented employees of a company never share
    // one. For company 2 and a count of 10 the code lies between 1,020,000,970 and 1,020,001,066.
    const int code = 1'000'000'000 + company_ * 10'000'000 + employeeCount_ * 97 + below(97);
    const bool woman = below(2) == 0;
    const QString name = pick(woman ? kWomen : kMen), firstSurname = pick(kSurnames);
    addEmployee(code, name, firstSurname + ' ' + pick(kSurnames), woman);

    // Some take a period in two parts. The last period that has accrued is left to be programmed.
    const int periods =
        std::min(rows > 2 && rows <= kMostPeriods ? rows - below(2) : rows, kMostPeriods);
    // Hired in the year periods + 1 before the demo's, so the last period given vacations is
    // complete the year before it. For 2024 and 3 periods, the hire falls in 2020 and the third
    // period ends in 2023.
    const QDate hired = calendar_.workingDay(
        QDate(year_ - periods - 1, 1, 1).addDays(below(12) * 30), 1, WorkCalendar::MondayToFriday);
    const Position& position = positions_[below(int(positions_.size()))];
    // addEmployee has already counted this one, so these are the 12th, 24th… and the 7th, 14th… of
    // all employees, the known ones included.
    const bool rehired = employeeCount_ % 12 == 0, fixedTerm = employeeCount_ % 7 == 0;
    // The earlier contract runs ten months and ends two months before the new hire. It is inactive
    // and gets no vacations.
    if (rehired)
        addContract({code, "1", hired.addYears(-1), position, hired.addMonths(-2), false});
    Contract contract = addContract({code, rehired ? "2" : "1", hired, position,
                                     fixedTerm ? QDate(year_ + 1, 12, 31) : QDate()});
    addVacations(contract, rows, periods);
}

Staff::Contract Staff::addContract(Contract contract) {
    const bool fixedTerm = contract.ends.isValid();
    contracts_.add(placedIn(
        contract.position,
        {company_, contract.employee, contract.number, contract.active ? "A" : "I",
         fixedTerm ? "F" : "I", "F", "T", "C", DateTime(contract.hired),
         fixedTerm ? Value(DateTime(contract.ends)) : Value(),
         DateTime(contract.hired.addMonths(2).addDays(-1)), "1", contract.position.path[1]}));
    return contract;
}

// Five rows over 4 periods make 2 parts in the first and 1 in each of the others. About one
// employee in three has a history.
void Staff::addVacations(Contract& contract, int rows, int periods) {
    const bool withHistory = below(3) == 0;
    for (int period = 1; period <= periods; ++period) {
        const int parts = shareOf(rows, periods, period - 1);
        // The first part starts 5 to 154 days after the period is complete, before any move to a
        // working day.
        QDate from = contract.hired.addYears(period).addDays(5 + below(150));
        for (int part = 0, accrued = kEntitledDays; part < parts; ++part) {
            // Without a history, only the very last row draws its state: P four times in ten, A
            // three, and N, C or D once each. With one, earlier periods are L and the last is A.
            const bool last = period == periods && part == parts - 1;
            const char state = withHistory ? (period < periods ? 'L' : 'A')
                                           : (last ? "PPPPAAANCD"[below(10)] : 'A');
            // Two parts take 8 days of 15 and then 7 of the 7 left. The next part starts 90 /
            // parts days after the return, here 45, so parts never overlap.
            const int days = shareOf(kEntitledDays, parts, part);
            from = addVacation(contract, {period, accrued, days, from, state}).addDays(90 / parts);
            accrued -= days;
        }
    }
}

// Turns a wished start into real dates with the week of the contract's position. Ignoring
// holidays, 5 days from a Monday end on Friday; the return is on Monday for a Monday to Friday
// week, on Saturday for the longer one.
QDate Staff::addVacation(Contract& contract, const Vacation& vacation) {
    const Position& position = contract.position;
    const QDate first = calendar_.workingDay(vacation.from, 1, position.week());
    const QDate last = calendar_.workingDay(first, vacation.days, position.week());
    const QDate back = calendar_.workingDay(last.addDays(1), 1, position.week());
    const QDate requested = first.addDays(-20);
    // Calendar days, both ends included: 15 working days from a Monday, in a five-day week without
    // holidays, make 19.
    const qint64 paidDays = first.daysTo(last) + 1;

    ValueList row{company_,
                  contract.employee,
                  contract.number,
                  ++contract.lastSequence,
                  vacation.period,
                  DateTime(contract.hired.addYears(vacation.period - 1)),
                  DateTime(contract.hired.addYears(vacation.period).addDays(-1)),
                  vacation.accrued,
                  vacation.days,
                  0,
                  DateTime(first),
                  DateTime(last),
                  "PROGRAMA"};
    // The history takes the row now, while it holds just the values of kPeriodColumns.
    if (vacation.state == 'L')
        history_.add(row);
    // The count numbers the row and also tells fillUpTo how many exist; history rows are not
    // counted. The daily pay loses its fraction before it is multiplied: a salary of 1,000,000
    // gives 33,333 a day, and 633,327 for 19 days.
    row.insert(row.end(), {++rowCount_,
                           DateTime(back),
                           position.salary,
                           0,
                           0,
                           DateTime(first.addDays(-3)),
                           position.salary / 30 * paidDays,
                           paidDays,
                           0,
                           "0",
                           0,
                           0,
                           "NOMINA",
                           DateTime(requested, QTime(9, 30)),
                           "A",
                           DateTime(requested),
                           QString(QChar(vacation.state)),
                           "P",
                           "N",
                           "N"});
    vacations_.add(placedIn(position, std::move(row)));
    return back;
}

// Opens no transaction itself, so a caller that wants all four tables or none must hold one.
void Staff::loadInto(Database& database) const {
    for (const Rows* rows : {&employees_, &contracts_, &vacations_, &history_})
        rows->loadInto(database);
}

}  // namespace pelvar::server::demo
