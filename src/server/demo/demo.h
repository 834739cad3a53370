// An invented employer to try the system on. Its contents depend only on the options and the year
// of today, from which its calendar and every date of its rows are counted.
//
// Companies: 1 (Colombia) and 2 (country 6, with flag V0000224 on); both store attachments in the
//   database. The concept of vacations is 100, of range 1, which gives 15 days.
// Groups: 1 works Monday to Friday (calendar 1), 2 also on Saturday (calendar 2), and 3 is like 1
//   but its new rows start approved. All have INI_CALV "C", MES_TOMA 12, VAL_VECO "S" and every
//   other parameter "N".
// Users: ADMIN (D, every right), NOMINA (C, no general group operation; may not move the rows of
//   kClerk, her own) and AUDITOR (A). All three have both companies.
#pragma once

#include "server/engine/database.h"

namespace pelvar::server::demo {

// The employees of company 1 who are the same in every size. No other employee has any of these
// names. Each has the contract "1", active, open-ended and in group 1, unless told. Their dates are
// counted back from the demo's year Y, today's; as made in 2026:
inline constexpr int kMunoz = 52100001;  // ANDREA MUÑOZ, hired Y-4 (2022) on 1 March, no vacation
inline constexpr int kCordero = 79100002;  // FERNANDO CORDERO, hired Y-5 (2021) on 15 January;
                                           // period 1 is liquidated (and in the history), period 2
                                           // approved
inline constexpr int kONeil = 52100003;   // INES O'NEIL, hired Y-4 on 1 July, and Y-3 on 1 February
                                          // for her contract "2" in group 2; no vacation yet
inline constexpr int kIngrid = 52100004;  // INGRID SALCEDO, hired Y-4 on 1 February; period 1
                                          // pending
inline constexpr int kClerk = 52100005;   // NOHORA BELTRÁN, hired Y-4 on 2 May; period 1 pending

struct Options {
    // Of company 1; company 2 is always small.
    int employees = 200;
    int rows = 600;
    // Of all three users. With none, nobody can log in until a password is set.
    QString passwordHash;
};

// Creates the schema and fills it. Refuses a database that already has tables.
void create(Database& database, const Options& options);

}  // namespace pelvar::server::demo
