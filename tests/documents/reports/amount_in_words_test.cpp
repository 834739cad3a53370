/*
 * Checks how MontoEnLetras spells an amount in Spanish and where its currency texts come from:
 * built-in ones, the settings file or the row of a company.
 */
#include "documents/reports/amount_in_words.h"

#include "data/hx_client_data_set.h"
#include "platform/system/ini_file.h"
#include "platform/system/settings.h"
#include "support/test_session.h"

namespace pelvar {
namespace {

TEST(AmountInWords, WritesWholePartAndCents) {
    // Halves of a cent go to the even neighbour: 0.125 is 12.5 cents and gives 12, 0.375 is 37.5
    // and gives 38. Rounding comes before the split, so the 99.6 cents of 0.996 carry into a whole
    // peso.
    const std::pair<double, QString> cases[] = {
        {1, "UN PESO"},
        {21, "VEINTIUN PESOS"},
        {31, "TREINTA Y UN PESOS"},
        {100, "CIEN PESOS"},
        {115, "CIENTO  QUINCE PESOS"},
        {-250, "MENOS DOSCIENTOS CINCUENTA PESOS"},
        {1000, "UN MIL PESOS"},
        {1e6, "UN MILLON DE PESOS"},
        {2'000'001, "DOS MILLONES UN PESOS"},
        {1e9, "UN MIL MILLONES DE PESOS"},
        {5'001'000'000, "CINCO MIL UN MILLONES DE PESOS"},
        {10'020'060'680, "DIEZ MIL VEINTE MILLONES SESENTA MIL SEISCIENTOS OCHENTA PESOS"},
        {1'000'005'000'000, "UN BILLON CINCO MILLONES DE PESOS"},
        {1'234'567.89,
         "UN MILLON DOSCIENTOS TREINTA Y CUATRO MIL QUINIENTOS SESENTA Y SIETE PESOS CON OCHENTA Y "
         "NUEVE CENTAVOS"},
        {0.125, "CERO PESOS CON DOCE CENTAVOS"},
        {0.375, "CERO PESOS CON TREINTA Y OCHO CENTAVOS"},
        {0.996, "UN PESO"},
        {1999.999, "DOS MIL PESOS"},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(MontoEnLetras(amount), words + "  MCTE *****");
    // Negative zero takes no MENOS, and zero goes without the closing asterisks.
    EXPECT_EQ(MontoEnLetras(-0.0), "CERO PESOS MCTE");
    EXPECT_THROW(MontoEnLetras(1e15), Error);
}

TEST(AmountInWords, TakesItsCurrencyFromTheCompanyOrTheSettings) {
    // Only MONTO0 is meant to count; the text under MONTO must not appear in the result.
    IniFile settings(homePath("Version/textos.ini"));
    settings.setValue("MONTO", "terminal", "de otra sección");
    settings.setValue("MONTO0", "unidades", "SOLES");
    settings.setValue("MONTO0", "formato_centavo", "U/100");
    settings.save();
    EXPECT_EQ(MontoEnLetras(25.25), "VEINTICINCO SOLES CON 25/100 CENTAVOS  MCTE *****");

    const test::TestServer server;
    server.execute("UPDATE GN_EMPRE SET UNI_DADE = 'EURO', FOR_CTVO = 'N' WHERE COD_EMPR = 1");
    test::TestSession session(server);
    // The second data set has no connection, so its texts have to fall back on the SOLES saved
    // above, while the first takes EURO from the company.
    HxClientDataSet company("Empresa", &session.DCOMCnction), broken("SinServidor", nullptr);
    EXPECT_EQ(MontoEnLetras(1.05, CargarTextosMoneda(1, &company)),
              "UN EURO CON 5 CENTAVOS  MCTE *****");
    EXPECT_EQ(CargarTextosMoneda(1, &broken).plural, "SOLES");
}

}  // namespace
}  // namespace pelvar
