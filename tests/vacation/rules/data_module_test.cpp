// The row as a whole: its first values, its names, its company, and its independence of other rows.
#include "vacation/rules/export_statement.h"
#include "vacation/rules/payroll_fixture.h"

namespace pelvar::test {
namespace {

using DataModule = Payroll;

// Three tests read this same list, and its order is the order of the values in kRowOf.
constexpr char kFigures[] =
    "sec_empl per_disf fec_cau1 dia_acum fec_dis2 dia_pagt est_prva COD_CCOS DtfFecIngre";

// Follows one row from append() through typing to post(), since defaults, copied contract fields
// and looked-up names arrive at different steps.
TEST_F(DataModule, ANewRowTakesItsContractsAttributesAndNames) {
    given(
        contractHas("COD_CARG = '101', COD_TNOM = 2, COD_CENP = 1, COD_ARBO = 1, IDE_ARBO = 'BI', "
                    "COD_NIV2 = 2, RMT_NIVE = 4"));
    std::pair<int, int> position;
    // The listener records what the module announces when the employee is typed: the contract's
    // COD_ARBO, 1, and its RMT_NIVE, 4. COD_NIV2 is 2, so it cannot be mistaken for the node.
    module.onTreePosition.add([&](int tree, int node) { position = {tree, node}; });
    rows.append();
    // Read before an employee is typed, so these are the defaults of the row itself. The last
    // field, DtfDiasPend, is still empty.
    EXPECT_EQ(shown("cod_empr rmt_vaca aut_mint num_cheq act_usua act_esta est_prva ADJ_VALI "
                    "TIP_VACA CON_TVAC DtfDiasPend"),
              "1|0|0|0|ADMIN|A|P|P|N|N|");
    EXPECT_EQ(rows["fec_soli"].asDate(), DateTime::today());

    // cod_empl comes first because typing it brings in the contract that the following checks
    // read.
    type("cod_empl=900 cod_reem=901 cod_enti=2 cod_sucu=1");
    EXPECT_EQ(shown("nro_cont DtfNmbEmpleado DtfNmbEmple DtfCodInte DtfFecIngre DtfNomReem "
                    "COD_NIV2 FEC_RESO"),
              "1|MUÑOZ ANA|ANA|A-900|10/01/2023|LUIS PEÑA|2|");
    EXPECT_EQ(shown("DtfNmbCcos DtfNmbCarg DtfNmbTnom DtfNmbGpro DtfNmbCenp DtfNmbNive"),
              "TALENTO HUMANO|ANALISTA DE NÓMINA|QUINCENAL|OFICINA|SEDE PRINCIPAL|NÓMINA");
    EXPECT_EQ(shown("DtfNmbBanco DtfNmSucursal"), "BANCO DE LA CORDILLERA|OFICINA NORTE");
    EXPECT_EQ(position, std::pair(1, 4));

    // Group 6 would start the row approved, but it is the contract's group that counts.
    type("cod_reem= cod_ccos=999 cod_gpro=6 fec_pago=01/03/2024 fec_dis1=04/03/2024");
    ASSERT_TRUE(rows.post());
    EXPECT_EQ(shown("DtfNmbCcos DtfNmbGpro est_prva"), "|TURNOS|P");
    // The unknown cost centre 999 has no name to show but is saved all the same. The number given
    // on saving must also be back in the open row.
    EXPECT_EQ(stored("COD_CCOS, RMT_VACA"), "999|" + shown("rmt_vaca"));
}

TEST_F(DataModule, RefusesAnEmployeeWhoCannotHaveAVacation) {
    // This scenario has to stay last. plainPayroll() does not restore these two tables, so an
    // employee 900 typed afterwards would be refused too, and the checks after the loop need both
    // the refusal and the programmed row.
    const QString own = "UPDATE GN_PSEGU SET PER_MOUS = 'S'; UPDATE GN_USUAR SET COD_EMPL = 900;";
    const QString forbidden = "Usuario no tiene permiso para realizar este movimiento.";
    expectEach({{"unknown", "", "Código de empleado no válido", "cod_empl=902"},
                {"emptied", "", "Código de empleado no válido", "cod_empl=900 cod_empl="},
                {"retired", contractHas("IND_ACTI = 'I'"),
                 "El Empleado no tiene Contratos Activos ó No tiene Contrato !!", "cod_empl=900"},
                {"contract alone", "", "Imposible calcular sin Código de empleado", "nro_cont=1"},
                {"group 8", flag("V0000008") + contractHas("COD_GPRO = 8"),
                 "No se Encuentra el Prototipo 8, Debe Revisar la Parametrización en VxNmPavac",
                 "cod_empl=900"},
                {"the user himself", own + programmed({}), forbidden, "cod_empl=900"}},
               [&](const Scenario& scenario) {
                   // The refusal is thrown while typing, so the empty result adds nothing to the
                   // expected message.
                   newRow(scenario.typed);
                   return QString();
               });
    // Drops the unfinished new row so that edit() and remove() meet the stored one.
    rows.cancel();
    EXPECT_EQ(errorOf([&] { rows.edit(); }), forbidden);
    EXPECT_EQ(errorOf([&] { rows.remove(); }), forbidden);
}

// Employee 900 opens a period after a programming row; 901 has 6 days left in the history.
const QString kTwoEmployees = contractOf(901, "1", "2022-02-01", 6) +
                              "UPDATE NM_PAVAC SET PRO_DTRA = 'N';" +
                              inHistory({1, 1, "2022-02-01", "15", "9"}) +
                              "UPDATE NM_VACAC SET COD_EMPL = 901 WHERE COD_EMPL = 900;" +
                              inHistory({1, 1, "2021-01-10"}) + programmed({2, 2, "2022-01-10"});
// Both start on Monday 25 March 2024. Employee 900 has 15 days of Monday to Friday, which end on
// 12 April, 19 calendar days later counting both ends. Employee 901 is in group 6, where Saturday
// is a working day and rows start approved: the 6 days left (15 - 9) end on Saturday the 30th. The
// cost centres 10 and 20 come from contractOf().
const QString kRowOf[] = {"3|3|10/01/2023|15|12/04/2024|19|P|10|10/01/2023",
                          "2|1|01/02/2022|6|30/03/2024|6|A|20|01/02/2022"};

// Whatever the module keeps from the first employee must not leak into the second, so each order
// starts from fresh data.
TEST_F(DataModule, TwoEmployeesGiveTheSameRowsInEitherOrder) {
    for (const int first : {0, 1}) {
        // The order of these statements matters: the first history row is written for 900 and
        // handed to 901 before the history of 900 itself is inserted.
        given(kTwoEmployees);
        for (const int which : {first, 1 - first}) {
            newRow(QString("cod_empl=90%1 fec_pago=22/03/2024 fec_dis1=25/03/2024").arg(which));
            ASSERT_TRUE(rows.post());
            EXPECT_EQ(shown(kFigures), kRowOf[which]);
        }
    }
}

TEST_F(DataModule, AnotherEmployeeInTheSameRowLeavesNothingOfTheFirst) {
    given(kTwoEmployees);
    // cod_empl=901 is typed last, over a row already filled in for 900. Its dates and money must
    // go, and the days in time become the 6 that 901 has left.
    newVacation("dia_tomt=8 dia_tomd=7 dia_pagd=7 cod_empl=901");
    EXPECT_EQ(shown("fec_dis1 dia_tomt dia_tomd dia_pagd com_dine val_pago"), "|6|0|0|0|0");
    type("fec_dis1=25/03/2024");
    EXPECT_EQ(shown(kFigures), kRowOf[1]);
}

TEST_F(DataModule, ARowJustSavedCountsForTheNext) {
    given();
    // The first day is typed again after the days, so that the end follows from 5 days and not 15.
    newVacation("dia_tomt=5 fec_dis1=04/03/2024");
    ASSERT_TRUE(rows.post());
    newRow();
    // No given() in between: the 10 days (15 - 5) and the overlap must come from the row just
    // posted.
    EXPECT_EQ(shown("sec_empl per_disf dia_acum"), "2|1|10");
    EXPECT_EQ(errorOf([&] { type("fec_dis1=04/03/2024"); }),
              "Existen periodos de Disfrute, que se cruzan con el registro modificado..");
}

TEST_F(DataModule, EachContractOfAnEmployeeFollowsItsOwnGroup) {
    // The first contract cannot take a row, which must not keep a lookup from choosing the second.
    given(contractOf(900, "2", "2022-02-01", 6) + programmed({.inTime = "16", .state = "P"}));
    rows.append();
    // The mark has to be set before the employee is typed, because typing is what starts the
    // calculation for a contract.
    rows["cod_empl"].tag = kLookupMark;
    type("cod_empl=900 nro_cont=2 fec_pago=22/03/2024 fec_dis1=25/03/2024");
    // The sequence starts at 1 again, as it counts within the contract. Group 6 works Saturdays,
    // so 15 days end on 10 April; of those 17 calendar days the 31st is not paid, which leaves 16.
    EXPECT_EQ(shown(kFigures), "1|1|01/02/2022|15|10/04/2024|16|A|20|01/02/2022");
    ASSERT_TRUE(rows.post());

    rows.first();
    rows.edit();
    type("fec_dis1=25/03/2024");
    // Back on the first contract, group 7 rules again: Monday to Friday, with the 31st paid. The
    // row has 16 days taken but 15 accumulated, and the end follows from 15.
    EXPECT_EQ(shown("nro_cont fec_dis2 dia_pagt COD_CCOS"), "1|12/04/2024|19|");
}

TEST_F(DataModule, WithAllCompaniesEachRowKeepsToItsOwn) {
    // Set before given(), whose companyChanged() call reads the company data for this choice.
    session.gSmEmpresaActual = 0;
    given(flag("V0000017") + programmed({1}) + programmed({2}) +
          "UPDATE NM_ZELVO SET COD_EMPR = 2 WHERE COD_EMPL = 900 AND SEC_EMPL = 2;");
    editRow(1, "obs_erva=X");
    {
        // While `peeking` lives, the fields read the second row, whose employee 900 is another
        // person in company 2. The inner block ends it, and the fields must then show the edited
        // row again.
        const auto peeking = rows.peek(1);
        EXPECT_EQ(shown("DtfNmbEmpleado DtfNmbGpro"), "ROCA EVA|");
    }
    EXPECT_EQ(shown("DtfNmbEmpleado DtfNmbGpro"), "MUÑOZ ANA|OFICINA");
    EXPECT_TRUE(rows.post());
    editRow(2, "obs_erva=X");
    // The two rows differ in sequence and company but not in state, so the refusal here and the
    // success above come from each row's own company.
    EXPECT_EQ(errorOf([&] { rows.post(); }),
              "No puede modificar registros con el estado seleccionado.");
}

TEST_F(DataModule, TheCompanyDecidesLabelsAndOptionalFields) {
    const VacationRow& row = module.row();
    // A value for company 0 serves company 1 as well and may have spaces around it, but a
    // lower-case "s" does not switch a flag on.
    given(flag("V0000008", " S ", 0) + flag("V0000017", "s"));
    EXPECT_TRUE(module.company().gBoV0000008);
    EXPECT_FALSE(module.company().gBoV0000017);
    EXPECT_EQ(row.com_dine.label(), "Compensación en Dinero");
    EXPECT_FALSE(row.dia_pres.isVisible() || row.adj_vali.isVisible());

    session.gSmEmpresaActual = 2;
    // Changing the session alone is not enough; labels and visibility follow this call. Company 2
    // has flags of its own, which plainPayroll() leaves in place.
    module.companyChanged();
    EXPECT_EQ(row.com_dine.label(), "Venta de Vacaciones");
    EXPECT_TRUE(row.dia_pres.isVisible() && row.adj_vali.isVisible());
}

// The export works the same fields out in the database, for more employees than are named singly.
TEST_F(DataModule, TheExportAgreesWithTheCalculatedFields) {
    // A refused row has no pending days although 5 of 15 were taken, a case both calculations must
    // treat alike.
    given(programmed({.inTime = "5", .state = "N"}));
    rows.openStatement("SELECT * FROM NM_ZELVO ORDER BY COD_EMPR, RMT_VACA");
    ClientDataSet exported("exported", &session.DCOMCnction);
    // Both statements sort by the same two columns, because the loop compares the rows pairwise as
    // it steps through them.
    exported.openStatement(vacationExportStatement(module.company()) +
                           "ORDER BY PR.COD_EMPR, PR.RMT_VACA");
    ASSERT_GT(rows.rowCount(), 100);
    ASSERT_EQ(exported.rowCount(), rows.rowCount());
    for (; !rows.eof(); rows.next(), exported.next()) {
        for (const char* name : {"DtfApeEmple", "DtfCodInte", "DtfFecIngre", "DtfNmbCcos",
                                 "DtfNmbNive", "DtfNomReem", "DtfBasLiq"})
            ASSERT_EQ(rows[name].value(), exported[name].value()) << name;
        ASSERT_EQ(rows["DtfDiasPend"].asFloat(), exported["DtfDiasPend"].asFloat());
    }
}

TEST(AddOrderBy, ReplacesOnlyTheOrderClause) {
    // A missing clause is added and a present one replaced in either letter case. The words inside
    // a quoted value are left alone, so a plain text search for the clause would fail the last
    // case.
    const std::pair<const char*, const char*> cases[] = {
        {" SELECT * FROM T PR", " SELECT * FROM T PR ORDER BY B"},
        {"select * from T order by A", "select * from T ORDER BY B"},
        {"select * from T where O = 'ORDER BY' ",
         "select * from T where O = 'ORDER BY' ORDER BY B"}};
    for (const auto& [statement, expected] : cases) {
        ClientDataSet dataSet("rows");
        dataSet.SetCommandText(statement);
        AddOrderBy(dataSet, "ORDER BY B");
        EXPECT_EQ(dataSet.commandText(), expected);
    }
}

}  // namespace
}  // namespace pelvar::test
