// Vacations, and the payroll (NM) and personnel (BI) tables around them.
#include "server/schema/tables.h"

namespace pelvar::server::tables {

// Builds the definitions anew on each call and returns them by value. An entry gives the table's
// name, its key, its column groups in order and, where needed, its options. Names in one string
// are parted by spaces, so smallints("SEC_EMPL PER_DISF") makes two columns of one type. The
// groups declared first are shared between tables, and a change to one reaches each table that
// lists it.
std::vector<Table> payroll() {
    // Each table here has COD_EMPR and begins its key with it, so the same code can exist in two
    // companies without a clash.
    const Columns company = smallints("COD_EMPR");
    // The columns behind contractKey, with their types. NM_ZELVO names the three one by one
    // instead, because RMT_VACA stands between COD_EMPR and COD_EMPL there.
    const Columns contract = joined({company, reals("COD_EMPL"), texts(12, "NRO_CONT")});
    // Must name the same columns as the group above. Longer keys are made by adding to it, and the
    // added text needs its leading space: contractKey + " SEC_EMPL" gives "COD_EMPR COD_EMPL
    // NRO_CONT SEC_EMPL", while without the space the last two names would run together.
    const QString contractKey = "COD_EMPR COD_EMPL NRO_CONT";
    // Shared by NM_ZELVO and NM_VACAC, and the source of the SEC_EMPL that both keys use, though
    // neither table lists it separately. NM_APLVA does not take this group and therefore declares
    // its own SEC_EMPL.
    const Columns period = joined({smallints("SEC_EMPL PER_DISF"), dates("FEC_CAU1 FEC_CAU2"),
                                   reals("DIA_ACUM DIA_TOMT DIA_TOMD")});
    // Shared by NM_ZELVO and NM_CONTR, so a vacation row has room for the same placement as its
    // contract. The codes keep the types of the tables that name them: COD_CARG is a text of 6 as
    // in BI_CARGO, and COD_ARBO and IDE_ARBO match GN_ARBOL. Change a type here and there
    // together.
    const Columns placement = joined(
        {smallints("COD_CCOS"), texts(6, "COD_CARG"), smallints("COD_TNOM COD_GPRO COD_CENP"),
         dates("FEC_RESO"), texts(15, "NUM_RESO"), smallints("COD_ARBO"), texts(2, "IDE_ARBO"),
         integers("COD_NIV1 COD_NIV2 COD_NIV3 COD_NIV4 COD_NIV5 COD_NIV6 COD_NIV7"),
         integers("RMT_NIVE")});
    // NM_PAVAC holds these per group and NM_PAVGE once per company, so the same column can be read
    // from either. The letters come in two calls to keep MES_TOMA, a number, in its place between
    // them.
    const Columns vacationRules =
        joined({letters("EST_PRVA DES_DI31 PRO_DTRA DEC_AUIC COR_FEDE"), smallints("MES_TOMA"),
                letters("VAL_VECO VAL_DIAF DIA_FAFI VAL_PRES")});
    // For tables that need no option but this access. NM_DIAFA has the same access but writes its
    // options out, since it adds a unique index.
    const Table::Options withVacation{.access = Access::AnyRight};

    // Entries without options keep the defaults of Table. In NM_ZELVO, SEC_EMPL tells apart the
    // rows of one contract, so two contracts may both have a row 1; RMT_VACA is numbered
    // separately, and its unique index stops it from repeating within a company. Elsewhere the
    // last key column decides how many rows may stand side by side: NM_SOLTR takes one link per
    // TIP_APLI for a request, and NM_ENTID holds a bank as branch 0 next to its branches 1, 2 and
    // so on.
    return {
        // Programmed vacations.
        {"NM_ZELVO",
         contractKey + " SEC_EMPL",
         {company,
          integers("RMT_VACA"),
          reals("COD_EMPL"),
          texts(12, "NRO_CONT"),
          period,
          dates("FEC_DIS1 FEC_DIS2 FEC_REGR"),
          reals("ULT_SUEL PRO_VARI COM_DINE"),
          texts(10, "AUT_MINT"),
          dates("FEC_PAGO"),
          reals("VAL_PAGO DIA_PAGT DIA_PAGD"),
          texts(12, "NUM_CHEQ"),
          smallints("COD_ENTI COD_SUCU"),
          audit(),
          dates("FEC_SOLI"),
          letters("EST_PRVA"),
          placement,
          reals("COD_REEM"),
          integers("SEC_SOLI"),
          texts(255, "OBS_ERVA"),
          integers("CAS_CONT"),
          texts(36, "ADJ_GUID"),
          reals("DIA_PRES"),
          letters("ADJ_VALI TIP_VACA CON_TVAC")},
         {.access = Access::ByRight,
          .numbering = {"RMT_VACA"},
          .uniqueIndexes = {"RMT_VACA COD_EMPR"}}},
        // History: vacations that payroll has liquidated.
        {"NM_VACAC",
         contractKey + " SEC_EMPL",
         {contract, period, dates("FEC_DIS1 FEC_DIS2"), texts(10, "AUT_MINT")}},
        // Links between requests and vacation rows.
        {"NM_SOLTR",
         "COD_EMPR COD_SOLI TIP_APLI",
         {company, integers("COD_SOLI"), letters("TIP_APLI")},
         withVacation},
        // Postponements.
        {"NM_APLVA",
         contractKey + " SEC_EMPL SEC_APLA",
         {contract, smallints("SEC_EMPL SEC_APLA"), letters("IND_REAN")}},

        {"BI_EMPLE",
         "COD_EMPR COD_EMPL",
         {company, reals("COD_EMPL"), texts(25, "NOM_EMPL APE_EMPL"), texts(20, "COD_INTE"),
          texts(2, "TIP_DOCU"), letters("SEX_EMPL NAC_IONA EST_CIVI"), dates("FEC_NACI")}},
        {"NM_CONTR",
         contractKey,
         {contract, letters("IND_ACTI TIP_CONT TIP_SALA FOR_PAGO CAL_LIQV"),
          dates("FEC_INGR FEC_VENC FEC_VACA FEC_PPRU"), texts(6, "COD_ESCA"), smallints("COD_AREA"),
          placement}},
        // Variables of a contract.
        {"NM_DECON",
         contractKey + " COD_VARI",
         {contract, texts(8, "COD_VARI"), texts(20, "VAL_VARI")}},
        // Acting assignments; one without an end is still running.
        {"NM_ENCAR", contractKey + " FEC_INIC", {contract, dates("FEC_INIC FEC_FINA")}},
        // Days not worked.
        {"NM_DIASN",
         contractKey + " RMT_DIAS",
         {contract, integers("RMT_DIAS"), smallints("COD_CONC"), dates("FEC_DESD FEC_HAST"),
          reals("NUM_DIAS")}},
        // Family days; FEC_REDI is the day to which one was moved.
        {"NM_DIAFA",
         contractKey + " RMT_DIAF",
         {contract, integers("RMT_DIAF"), smallints("COD_CONC"),
          dates("FEC_DESD FEC_HAST FEC_REDI"), audit()},
         {.access = Access::AnyRight, .uniqueIndexes = {"RMT_DIAF COD_EMPR"}}},
        // Absences.
        {"NM_AUSEN",
         contractKey + " COD_CONC FEC_DESD",
         {contract, smallints("COD_CONC"), dates("FEC_DESD FEC_HAST FEC_INIC FEC_NOVE"), audit()},
         withVacation},
        // Payroll novelties.
        {"NM_NOVED",
         contractKey + " COD_CONC SEC_CONC",
         {contract, smallints("COD_CONC"), integers("SEC_CONC"), dates("FEC_PAGO FEC_REAL"),
          audit()},
         withVacation},

        // Prototype groups, their vacation parameters, and those of the whole company.
        {"NM_GPROT",
         "COD_EMPR COD_GPRO",
         {company, smallints("COD_GPRO"), texts(40, "NOM_GPRO"), smallints("CAL_VACA"),
          texts(2, "INI_CALV")}},
        {"NM_PAVAC", "COD_EMPR COD_GPRO", {company, smallints("COD_GPRO"), vacationRules}},
        {"NM_PAVGE", "COD_EMPR", {company, vacationRules}},
        // The vacation concept, concepts, their range by group, and the steps of each range.
        {"NM_PARCO", "COD_EMPR", {company, smallints("COD_VACT")}},
        {"NM_CONCE",
         "COD_EMPR COD_CONC",
         {company, smallints("COD_CONC"), texts(40, "NOM_CONC"), smallints("COD_RANG"),
          letters("RAN_UNIC MAN_RANG")}},
        {"NM_BENES",
         "COD_EMPR COD_GPRO COD_CONC",
         {company, smallints("COD_GPRO COD_CONC COD_RANG")}},
        {"NM_RANGO",
         "COD_EMPR COD_RANG VAL_DESD",
         {company, smallints("COD_RANG"), reals("VAL_DESD VAL_HAST VAL_RANG")}},

        {"BI_CARGO", "COD_EMPR COD_CARG", {company, texts(6, "COD_CARG"), texts(40, "NOM_CARG")}},
        {"NM_TNOMI", "COD_EMPR COD_TNOM", {company, smallints("COD_TNOM"), texts(40, "NOM_TNOM")}},
        {"NM_CENTP", "COD_EMPR COD_CENP", {company, smallints("COD_CENP"), texts(40, "NOM_CENP")}},
        // Salary scales.
        {"NM_ESCAR", "COD_EMPR COD_ESCA", {company, texts(6, "COD_ESCA"), letters("IND_ESCA")}},
        // Banks (branch 0) and their branches.
        {"NM_ENTID",
         "COD_EMPR COD_ENTI COD_SUCU",
         {company, texts(3, "TIP_ENTI"), smallints("COD_ENTI COD_SUCU"), texts(40, "NOM_ENTI")}},
        // Document types, and those that each program offers.
        {"BI_DOCUM", "COD_EMPR COD_DOCU", {company, smallints("COD_DOCU"), texts(100, "NOM_DOCU")}},
        {"BI_DDOPR",
         "COD_EMPR COD_DOCU COD_PROG",
         {company, smallints("COD_DOCU"), texts(20, "COD_PROG")}},
    };
}

}  // namespace pelvar::server::tables
