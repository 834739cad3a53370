/*
 * Fills a new database with the example companies inside a single transaction. Companies, flags
 * and users come first; then, for each company, its organisation is created and the resulting
 * positions are handed to a Staff, which loads the employees' rows. One WorkCalendar serves both
 * companies, and year, calendar and positions are passed along so that the tables agree with one
 * another.
 */
#include "server/demo/demo.h"

#include "server/accounts.h"
#include "server/demo/staff.h"

namespace pelvar::server::demo {
namespace {

constexpr char kProgram[] = "VxNmZelvo";
constexpr int kSmallCompanyEmployees = 20;
constexpr int kSmallCompanyRows = 40;

void createCompanies(Database& database) {
    load(database, "GN_EMPRE", "COD_EMPR INI_EMPR NOM_EMPR NIT_EMPR PAI_EMPR COD_LANG EMP_DEFA",
         {{1, "MAYORAL", "CAFÉS DEL ALTO MAYORAL S.A.S.", 900'123'456, 1, 0, "S"},
          {2, "PACÍFICO", "COMERCIAL MAYORAL DEL PACÍFICO S.A.", 20'512'345'678, 6, 0, "N"}});
    load(database, "GN_PSEGU", "PER_MOUS FOR_FECH", {{"S", "dd/MM/yyyy"}});
    load(database, "GN_PROGR", "COD_PROG NOM_PROG", {{kProgram, "Programación de Vacaciones"}});
}

void createFlags(Database& database) {
    const std::vector<ValueList> flags{
        {"V0000008", 1, 0, "N", "S", "Régimen de vacaciones colectivas"},
        {"V0000017", 1, 0, "N", "S", "Permite modificar registros aprobados o liquidados"},
        {"V0000069", 1, 0, "3", "N", "Años tras los cuales prescribe un período de vacaciones"},
        {"V0000224", 2, 0, "S", "S", "Días de préstamo y validación de adjuntos"}};
    load(database, "GN_BRONF", "COD_VARI EMP_VARI PAI_VARI VAL_VARI TIP_DATO DES_VARI", flags);
    // The first value of a flag is its code, so this links each flag to the program without a
    // second list to maintain.
    for (const ValueList& flag : flags)
        load(database, "GN_DBRON", "COD_PROG COD_VARI", {{kProgram, flag.front()}});
}

void createUsers(Database& database, const QString& passwordHash) {
    // Taken by value because the elements of a braced list are const, and each copy is completed
    // here. The three users get the same hash, which may be empty.
    for (Account account : {Account{"ADMIN", "ADMINISTRADOR DEL SISTEMA", 'D', "SSSSSSSSS"},
                            Account{"NOMINA", "NOHORA BELTRÁN", 'C', "SSSSSSNSN"},
                            Account{"AUDITOR", "AUDITORÍA INTERNA", 'A', "NNNSSNNNN"}}) {
        account.companies = {1, 2};
        account.passwordHash = passwordHash;
        if (account.code == "NOMINA")
            account.employee = kClerk;
        storeAccount(database, account);
    }
}

}  // namespace

void create(Database& database, const Options& options) {
    Transaction transaction(database);
    createSchema(database);
    createCompanies(database);
    createFlags(database);
    createUsers(database, options.passwordHash);

    const int year = DateTime::today().year();
    // Covers the same years that createCalendars() writes to the database; the two ranges have to
    // change together.
    const WorkCalendar calendar(year - kYearsBack, year + kYearsAhead);
    for (const int company : {1, 2}) {
        // The call in the argument list runs before the constructor, so the organisation's rows
        // are inserted ahead of those of the staff.
        Staff staff(company, createOrganisation(database, company, calendar, year), calendar, year);
        if (company == 1) {
            // Added before the filling, and for company 1 alone; the size of company 2 does not
            // follow the options.
            staff.addKnownEmployees();
            staff.fillUpTo(options.employees, options.rows);
        } else {
            staff.fillUpTo(kSmallCompanyEmployees, kSmallCompanyRows);
        }
        staff.loadInto(database);
    }
    // Gives PostgreSQL's planner statistics on the bulk load at once. ANALYZE may run inside a
    // transaction and sees the rows that it has not committed yet.
    if (database.engine() == Engine::PostgreSQL)
        database.run("ANALYZE");
    transaction.commit();
}

}  // namespace pelvar::server::demo
