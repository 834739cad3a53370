// The data sets of the vacation module, each with its provider and its parameters in order.
#pragma once

#include "data/hx_client_data_set.h"

namespace pelvar {

// A data set that the rules read. What they post to it waits in its change log, to travel in the
// transaction of the vacation row.
class RuleQuery : public HxClientDataSet {
public:
    struct Home {
        HxDCOMConnection& connection;
        QObject& owner;
    };

    // The names of the parameters are separated by blanks.
    RuleQuery(Home home, const char* name, const char* provider, const char* parameters = "",
              const char* statement = "");

    // The rows for these parameter values as they are stored now. A null value is sent as null,
    // never replaced by the value of an earlier call.
    RuleQuery& fetch(const ValueList& values);
    // The same, but rows already fetched for these values are kept.
    RuleQuery& fetchOnce(const ValueList& values);

    // Narrows the rows to those with this value, until they are fetched again. Without such a row
    // every field reads as empty, not as some other row's.
    RuleQuery& only(const QString& fieldName, const Value& value);

    // Posts these values to the current row, if there is one.
    void rewrite(const NamedValues& values);
};

// Opens the data set again with the company as its first parameter.
RuleQuery& Filtrar(RuleQuery& dataSet, int company);

// Replaces the ORDER BY clause of the data set's statement, which closes the data set.
void AddOrderBy(ClientDataSet& dataSet, const QString& orderClause);

struct VacationQueries {
    RuleQuery::Home home;

    // clang-format off
    // The period and its days.
    RuleQuery QryRegAnt{home, "QryRegAnt", "DtsPRegAnt", "CODEMPR CODEMPL NROCONT",
        "SELECT SEC_EMPL, PER_DISF, FEC_CAU1, FEC_CAU2, DIA_TOMT,DIA_TOMD,DIA_ACUM,AUT_MINT "
        "FROM NM_VACAC WHERE COD_EMPR = :CODEMPR AND COD_EMPL = :CODEMPL AND NRO_CONT = :NROCONT "
        "AND SEC_EMPL =  (SELECT MAX(SEC_EMPL) FROM NM_VACAC  WHERE COD_EMPR = :CODEMPR "
        "AND COD_EMPL = :CODEMPL AND NRO_CONT = :NROCONT AND AUT_MINT <> 'RELVAC') "};
    RuleQuery QryRegAntZelvo  {home, "QryRegAntZelvo",   "DtsPRegAntZelvo",      "CODEMPR CODEMPL NROCONT"};
    RuleQuery QryNmZelvoSec   {home, "QryNmZelvoSec",    "DtsPNmZelvoSec",       "P_COD_EMPR P_COD_EMPL P_NRO_CONT"};
    RuleQuery QryNmVacacSec   {home, "QryNmVacacSec",    "DtsPNmVacacSec",       "P_COD_EMPR P_COD_EMPL P_NRO_CONT"};
    RuleQuery QryNmDiasN      {home, "QryNmDiasN",       "DtsPNmDiasN",          "P_COD_EMPR P_COD_EMPL P_NRO_CONT P_FEC_FINA P_FEC_INIC"};
    RuleQuery QryNmParco      {home, "QryNmParco",       "DtsPNmParco",          "pcodempr"};
    RuleQuery QryNmConce      {home, "QryNmConce",       "DtsPNmConce",          "PCODEMPR"};
    RuleQuery QryNmBenes      {home, "QryNmBenes",       "DtsPNmBenes",          "pcodempr"};
    RuleQuery QryNmPrvRela    {home, "QryNmPrvRela",     "DtsPNmPrvRela",        "CODEMPR CODEMPL NROCONT PERDISF ESTPRVA"};

    // The contract and its group.
    RuleQuery QryEmpleado     {home, "QryEmpleado",      "DtsPEmpleado",         "PSM_COD_EMPR PFL_COD_EMPL"};
    RuleQuery QryContrato     {home, "QryContrato",      "DtsPContrato",         "PCODEMPR PCODEMPL"};
    RuleQuery QryNmContr      {home, "QryNmContr",       "DtsPNmContr",          "PCOD_EMPL PNRO_CONT PCOD_EMPR"};
    RuleQuery QryDatosEmpleado{home, "QryDatosEmpleado", "DtsPQryDatosEmpleado", "PCODEMPR PCODEMPL PNROCONT"};
    RuleQuery QryNmDecon      {home, "QryNmDecon",       "DtsQryNmDecon",        "PSMCODEMPR PFLCODEMPL PSTNROCONT PSTCODVARI"};
    RuleQuery QryNmEscar      {home, "QryNmEscar",       "DtsPNmEscar",          "PSM_COD_EMPR PST_COD_ESCA"};
    RuleQuery QryNmGprot      {home, "QryNmGprot",       "DtsPNmGprot",          "PSMCOD_EMPR PSMCOD_GPRO"};
    RuleQuery QryNmPavac      {home, "QryNmPavac",       "DtsPNmPavac",          "PCODEMPR"};
    RuleQuery QryNmPavacD     {home, "QryNmPavacD",      "DtsPNmPavacD",         "PCODEMPR PCODGPRO"};
    RuleQuery QryNmPavge      {home, "QryNmPavge",       "DtsPNmPavge",          "PCODEMPR"};

    // Names.
    RuleQuery QryBiEmple      {home, "QryBiEmple",       "DtsPBiEmple",          "cod_empr cod_empl"};
    RuleQuery QryGnCcost      {home, "QryGnCcost",       "DtsPGnCcost",          "PSMCOD_EMPR PSMCOD_CCOS"};
    RuleQuery QryBiCargo      {home, "QryBiCargo",       "DtsPBiCargo",          "PSMCOD_EMPR PSTCOD_CARG"};
    RuleQuery QryNmTnomi      {home, "QryNmTnomi",       "DtsPNmTnomi",          "PSMCOD_EMPR PSMCOD_TNOM"};
    RuleQuery QryNmCentp      {home, "QryNmCentp",       "DtsPNmCentp",          "PSMCOD_EMPR PSMCOD_CENP"};
    RuleQuery QryNivel        {home, "QryNivel",         "DtsPNivel",            "PSMCOD_EMPR PINRMT_ANIV PSMCOD_ARBO PSTIDE_ARBO"};
    RuleQuery QryNmEntid      {home, "QryNmEntid",       "DtsPNmEntid",          "CODEMPR"};
    RuleQuery QryNmSucur      {home, "QryNmSucur",       "DtsPNmSucur",          "COD_EMPR TIP_ENTI COD_ENTI"};

    // The calendar, and what a span of it may collide with.
    RuleQuery QryGnCalenD{home, "QryGnCalenD", "DtsPGnCalenD", "pcodempr pcodtipc pfeccale pinitipc",
        "select  *  from gn_calen\n"
        "where cod_empr = :pcodempr\n"
        "   and cod_tipc = :pcodtipc\n"
        "   and fec_cale >= :pfeccale\n"
        "   and ini_tipc = :pinitipc\n"
        "order by fec_cale"};
    RuleQuery QryGnCalen      {home, "QryGnCalen",       "DtsPGnCalen",          "PFEC_INIC PFEC_FINA PCOD_TIPC PCOD_EMPR"};
    RuleQuery QryZelvoVal     {home, "QryZelvoVal",      "DtsPZelvoVal",         "pcodempr pcodempl pnrocont psecempl pfecdis1 pfecdis2"};
    RuleQuery QryVerifiFecDis {home, "QryVerifiFecDis",  "DtsPVerifiFecDis",     "COD_EMPR COD_EMPL NRO_CONT FEC_INI FEC_FIN"};
    RuleQuery QryVerifDIASN   {home, "QryVerifDIASN",    "DtsPVerifDIASN",       "COD_EMPR COD_EMPL NRO_CONT FEC_INI FEC_FIN"};

    // Saving.
    RuleQuery QryNmContrA     {home, "QryNmContrA",      "DtsPNmContrA",         "P_COD_EMPR P_COD_EMPL"};
    RuleQuery QryNmZelvoSig   {home, "QryNmZelvoSig",    "DtsPNmZelvoSig",       "CODEMPR CODEMPL NROCONT PERDISF SECEMPL"};
    RuleQuery QryNmZelvoAnt   {home, "QryNmZelvoAnt",    "DtsQryNmZelvoAnt",     "PSMCODEMPR PFLCODEMPL PSTNROCONT"};
    RuleQuery QryAplSecEmpl   {home, "QryAplSecEmpl",    "DtsQryAplSecEmpl",     "PSMCODEMPR PFLCODEMPL PSTNROCONT"};
    RuleQuery QryAplSecAplv   {home, "QryAplSecAplv",    "DtsQryAplSecAplv",     "PSMCODEMPR PFLCODEMPL PSTNROCONT PSMSECEMPL"};
    RuleQuery QryConAplva     {home, "QryConAplva",      "DtsQryConAplva",       "PSMCODEMPR PFLCODEMPL PSTNROCONT PSMSECEMPL PSMSECAPLA"};
    RuleQuery QryNmEncar      {home, "QryNmEncar",       "DtsQryNmEncar",        "PSMCODEMPR PFLCODEMPL PSTNROCONT PDTFECDIS1 PDTFECDIS2"};

    // Family days.
    RuleQuery QryFeMause      {home, "QryFeMause",       "DtsQryFeMause",        "PSMCODEMPR PFLCODEMPL PSTNROCONT PDTFECDESD PDTFECHAST"};
    RuleQuery QryConNmDiafa   {home, "QryConNmDiafa",    "DtsQryConNmDiafa",     "PSMCODEMPR PFLCODEMPL PSTNROCONT PDTFECDESD PDTFECHAST"};
    RuleQuery QryConAusen     {home, "QryConAusen",      "DtsQryConAusen",       "PSMCODEMPR PFLCODEMPL PSTNROCONT PDTFECDESD PDTFECHAST"};
    RuleQuery QryNmDiafa      {home, "QryNmDiafa",       "DtsQryNmDiafa",        "PSMCODEMPR PFLCODEMPL PSTNROCONT PDTFECDESD"};
    RuleQuery QryUpNmAusen    {home, "QryUpNmAusen",     "DtsQryUpNmAusen",      "PSMCODEMPR PFLCODEMPL PSTNROCONT PSMCODCONC PDTFECDESD"};
    RuleQuery QryUpNoved{home, "QryUpNoved", "DtsQryUpNoved", "PSMCODEMPR PFLCODEMPL PSTNROCONT PSMCODCONC PDTFECPAGO PDTFECREAL",
        "SELECT COD_EMPR, COD_EMPL, NRO_CONT, COD_CONC, SEC_CONC,FEC_PAGO,FEC_REAL,ACT_ESTA,ACT_USUA\n"
        "FROM  NM_NOVED\n"
        "WHERE COD_EMPR = :PSMCODEMPR\n"
        "AND COD_EMPL = :PFLCODEMPL\n"
        "AND NRO_CONT = :PSTNROCONT\n"
        "AND COD_CONC = :PSMCODCONC\n"
        "AND FEC_PAGO = :PDTFECPAGO\n"
        "AND FEC_REAL = :PDTFECREAL"};

    // General.
    RuleQuery QryTemporal     {home, "QryTemporal",      kGenericProvider};
    RuleQuery QryNmZelvoSoli  {home, "QryNmZelvoSoli",   "DtsPNmZelvoSoli",      "P_COD_EMPR"};
    RuleQuery QryGnCormt      {home, "QryGnCormt",       "DtsPGnCormt",          "P_COD_EMPR P_NOM_TABL"};
    RuleQuery QryGnBronf      {home, "QryGnBronf",       "DtsPGnBronf",          "P_COD_VARI P_PAI_VARI P_COD_EMPR"};
    // clang-format on
};

}  // namespace pelvar
