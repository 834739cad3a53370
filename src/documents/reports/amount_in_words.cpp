/*
 * An amount is split into a whole part and cents, each is put into words, and the currency words
 * are set between and after them. The whole part is cut into billions (10^12, as Spanish counts),
 * millions and the rest, which are spelled in groups of three digits. The currency words come from
 * the company's row or from the settings file, and the defaults of CurrencyWords fill what is
 * absent there.
 */
#include "documents/reports/amount_in_words.h"

#include <cmath>

#include "platform/core/error.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/ini_file.h"
#include "platform/system/settings.h"

namespace pelvar {
namespace {

// UN and not UNO, because a noun or MIL follows the number.
constexpr const char* kBelowTwenty[] = {
    "",        "UN",     "DOS",       "TRES",       "CUATRO",    "CINCO",     "SEIS",
    "SIETE",   "OCHO",   "NUEVE",     "DIEZ",       "ONCE",      "DOCE",      "TRECE",
    "CATORCE", "QUINCE", "DIECISEIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE"};
constexpr const char* kTens[] = {"",          "",        "VEINTE",  "TREINTA", "CUARENTA",
                                 "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
// Printed documents have always had two blanks after CIENTO.
constexpr const char* kHundreds[] = {
    "",           "CIENTO ",     "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
    "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};

struct WordSource {
    QString CurrencyWords::*word;
    const char* column;
    const char* key;
};

// One table serves both sources: each entry ties a member to its database column and its settings
// key.
constexpr WordSource kWordSources[] = {
    {&CurrencyWords::singular, "UNI_DADE", "unidad"},
    {&CurrencyWords::plural, "UNI_DADS", "unidades"},
    {&CurrencyWords::cents, "CEN_TAVO", "Centavos"},
    {&CurrencyWords::closing, "TER_MINA", "terminal"},
    {&CurrencyWords::centsFormat, "FOR_CTVO", "formato_centavo"},
};

CurrencyWords wordsOfCompany(int company, ClientDataSet& dataSet) {
    dataSet.openStatement(
        "SELECT UNI_DADE, UNI_DADS, CEN_TAVO, TER_MINA, FOR_CTVO  FROM GN_EMPRE WHERE COD_EMPR = " +
        QString::number(company));
    CurrencyWords words;
    for (const WordSource& source : kWordSources)
        if (const Value value = dataSet.field(source.column).value(); !value.isNull())
            words.*source.word = value.toString();
    return words;
}

CurrencyWords wordsOfSettings() {
    const IniFile settings(homePath("Version/textos.ini"));
    CurrencyWords words;
    for (const WordSource& source : kWordSources)
        words.*source.word = settings.value("MONTO0", source.key, words.*source.word);
    return words;
}

// 0 to 999. Here and below every word is followed by a blank, and zero has no words.
QString groupInWords(int group) {
    // Only an exact 100 is CIEN; 101 to 199 start with CIENTO.
    if (group == 100)
        return "CIEN ";
    QString text = group > 100 ? QString(kHundreds[group / 100]) + ' ' : QString();
    const int rest = group % 100, tens = rest / 10, units = rest % 10;
    if (rest == 0)
        return text;
    if (rest < 20)
        return text + kBelowTwenty[rest] + ' ';
    if (units == 0)
        return text + kTens[tens] + ' ';
    // The twenties are one word and the other tens take Y: 23 gives VEINTITRES, 45 gives CUARENTA
    // Y CINCO.
    return text + (tens == 2 ? "VEINTI" : QString(kTens[tens]) + " Y ") + kBelowTwenty[units] + ' ';
}

// 0 to 999,999.
QString thousandsInWords(int number) {
    return (number >= 1000 ? groupInWords(number / 1000) + "MIL " : QString()) +
           groupInWords(number % 1000);
}

QString wholeInWords(qint64 whole) {
    constexpr qint64 kMillion = 1'000'000;
    // Below 1000, because MontoEnLetras refuses amounts from 10^15 up, so one group is enough.
    const int billions = int(whole / kMillion / kMillion);
    const int millions = int(whole / kMillion % kMillion), rest = int(whole % kMillion);
    QString text;
    if (billions > 0)
        text += groupInWords(billions) + (billions == 1 ? "BILLON " : "BILLONES ");
    if (millions > 0)
        text +=
            thousandsInWords(millions) + (millions == 1 && billions == 0 ? "MILLON " : "MILLONES ");
    if (rest > 0)
        return text + thousandsInWords(rest);
    // Reached when nothing follows the millions: 2,000,000 gives "DOS MILLONES DE ", while
    // 2,000,001 gives "DOS MILLONES UN ". A whole part of zero, as in 0.50, gives "CERO ".
    return whole > 0 ? text + "DE " : "CERO ";
}

QString centsInWords(int cents, const CurrencyWords& words) {
    if (cents == 0)
        return {};
    QString figures = QString::number(cents);
    // With the format "U/100", 5 cents become "5/100". A format without a capital U leaves the
    // bare figures.
    if (const qsizetype marker = words.centsFormat.indexOf('U'); marker >= 0)
        figures = QString(words.centsFormat).replace(marker, 1, figures);
    return "CON " + (words.centsFormat == "$U" ? groupInWords(cents) : figures + ' ') +
           words.cents + ' ';
}

}  // namespace

CurrencyWords CargarTextosMoneda(int company, ClientDataSet* dataSet) {
    try {
        if (dataSet)
            return wordsOfCompany(company, *dataSet);
    } catch (const Error&) {  // older databases lack these columns
    }
    return wordsOfSettings();
}

QString MontoEnLetras(double amount, const CurrencyWords& words) {
    // Zero has a shorter form without the closing asterisks: "CERO PESOS MCTE" with the default
    // words.
    if (amount == 0)
        return "CERO " + words.plural + ' ' + words.closing;
    // Written as a negation so that NaN is refused too. The limit also keeps the amount in cents
    // well within qint64.
    if (!(std::abs(amount) < 1e15))
        throw Error("No es posible escribir en letras un valor de más de 15 cifras.");

    const qint64 truncated = qint64(std::abs(amount));
    // Cents that round up to 100 carry into the whole part: 12.999 gives 12 * 100 + 100 = 1300,
    // which is 13 and no cents.
    const qint64 inCents =
        truncated * 100 + std::llrint((std::abs(amount) - double(truncated)) * 100);
    const qint64 whole = inCents / 100;
    // MENOS depends on the rounded cents, so -0.001 is written as zero without a sign.
    return (amount < 0 && inCents > 0 ? "MENOS " : "") + wholeInWords(whole) +
           (whole == 1 ? words.singular : words.plural) + ' ' +
           centsInWords(int(inCents % 100), words) + ' ' + words.closing + " *****";
}

}  // namespace pelvar
