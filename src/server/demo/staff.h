// A demo company's employees, with their contracts and vacations.
#pragma once

#include <random>

#include "server/demo/organisation.h"
#include "server/demo/rows.h"

namespace pelvar::server::demo {

class Staff {
public:
    Staff(int company, std::vector<Position> positions, const WorkCalendar& calendar, int year);

    void addKnownEmployees();
    // Invents more until there are so many employees and vacation rows in all.
    void fillUpTo(int employees, int rows);
    void loadInto(Database& database) const;

private:
    struct Contract {
        int employee;
        const char* number;
        QDate hired;
        const Position& position;
        QDate ends;  // null for an open-ended one
        bool active = true;
        int lastSequence = 0;
    };

    struct Vacation {
        int period;
        int accrued;
        int days;
        QDate from;
        char state;
    };

    int below(int limit) { return int(random_() % limit); }
    void addEmployee(int code, const QString& name, const QString& surname, bool woman);
    void addInventedEmployee(int rows);
    Contract addContract(Contract contract);
    void addVacations(Contract& contract, int rows, int periods);
    // Returns the day of return.
    QDate addVacation(Contract& contract, const Vacation& vacation);

    int company_;
    std::vector<Position> positions_;
    const WorkCalendar& calendar_;
    int year_;
    std::mt19937 random_;
    int employeeCount_ = 0;
    int rowCount_ = 0;
    Rows employees_, contracts_, vacations_, history_;
};

}  // namespace pelvar::server::demo
