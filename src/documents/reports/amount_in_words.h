// Amounts of money in Spanish words, as cheques and payment orders carry them.
#pragma once

#include <QString>

namespace pelvar {

class ClientDataSet;

struct CurrencyWords {
    QString singular = "PESO";
    QString plural = "PESOS";
    QString cents = "CENTAVOS";
    QString closing = "MCTE";
    // "$U" writes the cents in words; otherwise their figures take the place of the first "U".
    QString centsFormat = "$U";
};

// The company's words, read through the data set. Without one, or when that fails, those of
// textos.ini.
CurrencyWords CargarTextosMoneda(int company = 0, ClientDataSet* dataSet = nullptr);

// Throws for a whole part of more than 15 figures.
QString MontoEnLetras(double amount, const CurrencyWords& words = CargarTextosMoneda());

}  // namespace pelvar
