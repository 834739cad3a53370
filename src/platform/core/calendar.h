// Calendar arithmetic: steps that clip at the end of a month, and day counts in actual days or in
// the commercial 30/360 convention. The client's rules and the server count with the same code.
#pragma once

#include "platform/core/date_time.h"

namespace pelvar {

bool EsAnoBisiesto(int year);

// The last day of a month becomes day 30.
void AjustarDiaComercial(int year, int month, int& day);

// The month may lie outside 1 to 12, and a day past the month's end becomes its last day.
DateTime CodificarFechaAjustada(int year, int month, int day);

// Units: 'A' or 'Y' years, 'M' months, 'S' weeks, 'D' days, in either case. Months and years drop
// the time of day.
DateTime SumaAFecha(DateTime date, int amount, char unit, bool addOneDayFirst = false);

int AnoDeFecha(DateTime date);
int MesDeFecha(DateTime date);
int DiaDeFecha(DateTime date);
DateTime PrimerDiaMes(DateTime date);
DateTime UltimoDiaMes(DateTime date);

// Both ends count. Mode 'A' counts actual days and 'C' commercial ones; any other gives 0.
int DiasEntreFechas(char mode, DateTime start, DateTime end);

}  // namespace pelvar
