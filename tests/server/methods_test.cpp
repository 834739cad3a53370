#include "server/server_fixture.h"

namespace pelvar::test {
namespace {

using Methods = ServerFixture;

TEST_P(Methods, ARangeGivesTheValueOfItsStep) {
    EXPECT_THAT(client->call("calcularRango", {1, 1, 1, 0.0, 0.0}).out, ElementsAre(15));
    server.execute(
        "INSERT INTO NM_RANGO VALUES (1, 2, 0, 5, 12); INSERT INTO NM_RANGO VALUES (1, 2, 6, 9, "
        "18)");
    EXPECT_THAT(client->call("calcularRango", {1, 2, 1, 6.0, 0.0}).out, ElementsAre(18));
    EXPECT_EQ(client->call("calcularRango", {1, 3, 1, 0.0, 0.0}).error,
              "El rango 3 no tiene valores definidos en la empresa 1.");
}

TEST_P(Methods, WorkedDaysAreCommercialWithinTheContractLessThoseNotWorked) {
    const auto worked = [&](DateTime from, DateTime to) {
        return client->call("CalcularDias", {1, demo::kMunoz, "1", from, to}).out.at(0);
    };
    const DateTime january(2023, 1, 1), december(2023, 12, 31);
    EXPECT_EQ(worked(january, december), 360);
    EXPECT_EQ(worked({2022, 1, 1}, {2022, 12, 31}), 300);  // hired on 1 March
    EXPECT_EQ(worked({2021, 1, 1}, {2021, 12, 31}), 0);

    // 5 days of the first lie in the year; the other two overlap, and cover 1 to 20 June.
    server.execute(
        "INSERT INTO NM_DIASN (COD_EMPR, COD_EMPL, NRO_CONT, RMT_DIAS, FEC_DESD, FEC_HAST) VALUES"
        " (1, 52100001, '1', 1, '2022-12-20 00:00:00', '2023-01-05 00:00:00'),"
        " (1, 52100001, '1', 2, '2023-06-01 00:00:00', '2023-06-15 00:00:00'),"
        " (1, 52100001, '1', 3, '2023-06-10 00:00:00', '2023-06-20 00:00:00')");
    EXPECT_EQ(worked(january, december), 335);
    server.execute("UPDATE NM_CONTR SET FEC_VENC = '2023-06-10 00:00:00'");
    EXPECT_EQ(worked(january, december), 145);  // 160 - 5 - 10

    EXPECT_EQ(client->call("CalcularDias", {1, demo::kMunoz, "9", january, december}).error,
              "El empleado 52100001 no tiene el contrato 9.");
}

TEST_P(Methods, ProgramPathsComeInOrderAndWithoutThePassword) {
    server.execute("INSERT INTO GN_PROGR (COD_PROG, RUT_PROG) VALUES ('VxBiEmple', '/opt/a b,c')");
    EXPECT_THAT(client
                    ->call("BuscarPathProgramaArreglo", {R"("VxNmContr","VXBIEMPLE","VxGnCcost")",
                                                         "ADMIN clave 1D", "D", "ADMIN"})
                    .out,
                ElementsAre(R"(,"/opt/a b,c",)"));
}

TEST_P(Methods, TheGenericCallAnswersWithAnErrorTextFirst) {
    EXPECT_THAT(client->call("Generic", {"calcularRango", 1, 1, 1, 0, 0}).out, ElementsAre("", 15));
    EXPECT_THAT(client->call("Generic", {"Nada"}).out,
                ElementsAre("El servidor no tiene el método Nada"));
    EXPECT_THAT(client->call("Generic", {"CalcularDias", 1}).out,
                ElementsAre("Llamada no válida a la función CalcularDias"));
    EXPECT_TRUE(client->call("CalcularDias", {1}).failed());
}

TEST_P(Methods, EachUsersLastExitIsKept) {
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(client->call("ActualizarSalidas", {"VxNmZelvo"}).failed());
    EXPECT_THAT(server.rows("SELECT COD_USUA, COD_PROG FROM GN_SALID"),
                ElementsAre("ADMIN|VxNmZelvo"));
}

ON_BOTH_ENGINES(Methods);

}  // namespace
}  // namespace pelvar::test
