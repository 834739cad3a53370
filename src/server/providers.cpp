/*
 * Keeps a compile-time table that pairs provider names with the SQL each one runs, and answers
 * look-ups in it. The macros above the table paste a ready WHERE clause into a statement as
 * adjacent string literals, so the whole text is fixed when the program is built and values enter
 * through named parameters. A look-up goes through findProvider, which gives a null pointer for an
 * unknown name; providerNamed builds on it and turns that null into a DatabaseError. The table is
 * static and constant, so the pointers, references and spans handed out stay valid while the
 * process runs and need no lock.
 */
#include "server/providers.h"

#include "platform/core/error.h"

// The contract, under the several spellings that clients give its parameters.
#define CONTRACT(company, employee, contract) \
    " WHERE COD_EMPR = :" #company " AND COD_EMPL = :" #employee " AND NRO_CONT = :" #contract
// The # in CONTRACT turns each argument into text, so this one yields " WHERE COD_EMPR = :CODEMPR
// AND COD_EMPL = :CODEMPL AND NRO_CONT = :NROCONT". It brings its own WHERE and leading space:
// whatever follows must begin with " AND" or " ORDER BY", and it must come straight after the
// table. The columns carry no alias, so a join of two tables that both have COD_EMPR has to spell
// out its condition, as DtsPEmpleado does.
#define OF_CONTRACT CONTRACT(CODEMPR, CODEMPL, NROCONT)
// Here the parameters are spelled exactly like the columns, and the colon alone tells them apart.
#define OF_PLAIN_CONTRACT CONTRACT(COD_EMPR, COD_EMPL, NRO_CONT)
// Both MAX(SEC_EMPL) queries built on this return one row even for a contract that has none
// stored, with SEC_EMPL null, because an aggregate without GROUP BY still yields a row.
#define OF_P_CONTRACT CONTRACT(P_COD_EMPR, P_COD_EMPL, P_NRO_CONT)
// Not the same as the spelling that DtsPNmContr passes to CONTRACT itself, PCOD_EMPR with an
// underscore. Merging the two would rename parameters that a client binds by name.
#define OF_PCOD_CONTRACT CONTRACT(PCODEMPR, PCODEMPL, PNROCONT)
// The three prefixes differ, PSM, PFL and PST, so the names cannot be derived from one another and
// have to be written out whole.
#define OF_TYPED_CONTRACT CONTRACT(PSMCODEMPR, PFLCODEMPL, PSTNROCONT)

// A vacation that keeps its days of enjoyment from any other.
#define HOLDS_ITS_DAYS                                   \
    " AND COALESCE(EST_PRVA, '') NOT IN ('N', 'C', 'D')" \
    " AND TRIM(COALESCE(AUT_MINT, '')) <> 'PRESC'"

namespace pelvar::server {
namespace {

// An entry with a name alone keeps the empty default statement. Adjacent literals join without a
// separator, so each continued piece starts with a space. COALESCE(EST_PRVA, '') matters because a
// null would make NOT IN or <> unknown and silently drop the row. Date ranges overlap when the
// stored end is not before the asked start and the stored start is not after the asked end: a
// vacation from the 10th to the 20th meets one from the 20th to the 25th, as 20 >= 20 and 10 <=
// 25, but not one that starts on the 21st.
constexpr Provider kProviders[] = {
    {"DtsPTemporal"},
    {"DtsPExpExcel"},
    {"DtsPExiste"},

    // Vacations and their history.
    {"DtsPNmZelvo", "SELECT * FROM NM_ZELVO"},
    {"DtsPNmZelvoSoli",
     "SELECT * FROM NM_ZELVO WHERE COD_EMPR = :P_COD_EMPR AND SEC_SOLI IS NOT NULL"},
    {"DtsPRegAnt", "SELECT * FROM NM_VACAC" OF_CONTRACT
                   " AND AUT_MINT <> 'RELVAC' ORDER BY SEC_EMPL DESC LIMIT 1"},
    {"DtsPRegAntZelvo", "SELECT * FROM NM_ZELVO" OF_CONTRACT
                        " AND COALESCE(EST_PRVA, '') <> 'N' ORDER BY SEC_EMPL DESC LIMIT 1"},
    {"DtsPNmZelvoSec", "SELECT MAX(SEC_EMPL) AS SEC_EMPL FROM NM_ZELVO" OF_P_CONTRACT},
    {"DtsPNmVacacSec", "SELECT MAX(SEC_EMPL) AS SEC_EMPL FROM NM_VACAC" OF_P_CONTRACT},
    {"DtsPNmPrvRela",
     "SELECT * FROM NM_ZELVO" OF_CONTRACT
     " AND PER_DISF = :PERDISF AND COALESCE(EST_PRVA, '') <> :ESTPRVA ORDER BY SEC_EMPL"},
    {"DtsPNmZelvoSig", "SELECT * FROM NM_ZELVO" OF_CONTRACT
                       " AND PER_DISF = :PERDISF AND SEC_EMPL > :SECEMPL ORDER BY SEC_EMPL"},
    // The rows that can still lapse.
    {.name = "DtsQryNmZelvoAnt",
     .statement =
         "SELECT * FROM NM_ZELVO" OF_TYPED_CONTRACT " AND COALESCE(EST_PRVA, '') NOT IN ('A', 'L')"
         " AND TRIM(COALESCE(AUT_MINT, '')) NOT IN ('PRESC', 'LIQVAC') ORDER BY SEC_EMPL",
     .prescribes = true},
    {"DtsPZelvoVal",
     "SELECT * FROM NM_ZELVO" OF_PCOD_CONTRACT " AND SEC_EMPL <> COALESCE(:PSECEMPL, 0)"
     " AND FEC_DIS2 >= :PFECDIS1 AND FEC_DIS1 <= :PFECDIS2" HOLDS_ITS_DAYS},
    {"DtsPVerifiFecDis", "SELECT * FROM NM_ZELVO" OF_PLAIN_CONTRACT
                         " AND FEC_DIS2 >= :FEC_INI AND FEC_DIS1 <= :FEC_FIN" HOLDS_ITS_DAYS},
    {"DtsQryAplSecEmpl", "SELECT MAX(SEC_EMPL) AS SEC_EMPL FROM NM_APLVA" OF_TYPED_CONTRACT},
    {"DtsQryAplSecAplv", "SELECT MAX(SEC_APLA) AS SEC_APLA FROM NM_APLVA" OF_TYPED_CONTRACT
                         " AND SEC_EMPL = :PSMSECEMPL"},
    {"DtsQryConAplva", "SELECT * FROM NM_APLVA" OF_TYPED_CONTRACT
                       " AND SEC_EMPL = :PSMSECEMPL AND SEC_APLA = :PSMSECAPLA"},

    // Employees and contracts.
    {"DtsPBiEmple", "SELECT * FROM BI_EMPLE WHERE COD_EMPR = :COD_EMPR AND COD_EMPL = :COD_EMPL"},
    {"DtsPEmpleado",
     "SELECT C.*, E.NOM_EMPL, E.APE_EMPL, E.COD_INTE FROM NM_CONTR C"
     " JOIN BI_EMPLE E ON E.COD_EMPR = C.COD_EMPR AND E.COD_EMPL = C.COD_EMPL"
     " WHERE C.COD_EMPR = :PSM_COD_EMPR AND C.COD_EMPL = :PFL_COD_EMPL"
     " ORDER BY CASE WHEN C.IND_ACTI = 'A' THEN 0 ELSE 1 END, C.NRO_CONT"},
    {"DtsPContrato",
     "SELECT * FROM NM_CONTR WHERE COD_EMPR = :PCODEMPR AND COD_EMPL = :PCODEMPL"
     " AND IND_ACTI = 'A' ORDER BY NRO_CONT"},
    {"DtsPNmContrA",
     "SELECT * FROM NM_CONTR WHERE COD_EMPR = :P_COD_EMPR AND COD_EMPL = :P_COD_EMPL"
     " AND IND_ACTI = 'A' ORDER BY NRO_CONT"},
    {"DtsPNmContr", "SELECT * FROM NM_CONTR" CONTRACT(PCOD_EMPR, PCOD_EMPL, PNRO_CONT)},
    {"DtsPQryDatosEmpleado", "SELECT * FROM NM_CONTR" OF_PCOD_CONTRACT},
    {"DtsQryNmDecon", "SELECT * FROM NM_DECON" OF_TYPED_CONTRACT " AND COD_VARI = :PSTCODVARI"},
    {"DtsQryNmEncar",
     "SELECT * FROM NM_ENCAR" OF_TYPED_CONTRACT
     " AND (FEC_FINA IS NULL OR FEC_FINA >= :PDTFECDIS1) AND FEC_INIC <= :PDTFECDIS2"},

    // Days not worked, family days and absences.
    {"DtsPNmDiasN", "SELECT * FROM NM_DIASN" OF_P_CONTRACT
                    " AND FEC_DESD <= :P_FEC_FINA AND FEC_HAST >= :P_FEC_INIC ORDER BY FEC_DESD"},
    {"DtsPVerifDIASN",
     "SELECT D.*, (SELECT NOM_CONC FROM NM_CONCE C WHERE C.COD_EMPR = D.COD_EMPR"
     " AND C.COD_CONC = D.COD_CONC) AS NOM_CONC FROM NM_DIASN D" OF_PLAIN_CONTRACT
     " AND FEC_HAST >= :FEC_INI AND FEC_DESD <= :FEC_FIN ORDER BY FEC_DESD"},
    // These two see a family day where it stands now, so that one already moved can move again.
    {"DtsQryFeMause",
     "SELECT COALESCE(FEC_REDI, FEC_DESD) AS FEC_DESD, COALESCE(FEC_REDI, FEC_HAST) AS FEC_HAST,"
     " COD_CONC FROM NM_DIAFA" OF_TYPED_CONTRACT " AND COALESCE(FEC_REDI, FEC_HAST) >= :PDTFECDESD"
     " AND COALESCE(FEC_REDI, FEC_DESD) <= :PDTFECHAST ORDER BY 1"},
    {"DtsQryNmDiafa",
     "SELECT * FROM NM_DIAFA" OF_TYPED_CONTRACT " AND COALESCE(FEC_REDI, FEC_DESD) = :PDTFECDESD"},
    {"DtsQryConNmDiafa",
     "SELECT * FROM NM_DIAFA" OF_TYPED_CONTRACT " AND FEC_REDI IS NOT NULL"
     " AND FEC_HAST >= :PDTFECDESD AND FEC_DESD <= :PDTFECHAST ORDER BY FEC_DESD"},
    {"DtsQryConAusen",
     "SELECT * FROM NM_AUSEN" OF_TYPED_CONTRACT
     " AND FEC_HAST >= :PDTFECDESD AND FEC_DESD <= :PDTFECHAST ORDER BY FEC_DESD DESC"},
    {"DtsQryUpNmAusen", "SELECT * FROM NM_AUSEN" OF_TYPED_CONTRACT
                        " AND COD_CONC = :PSMCODCONC AND FEC_DESD = :PDTFECDESD"},
    {"DtsQryUpNoved",
     "SELECT * FROM NM_NOVED" OF_TYPED_CONTRACT
     " AND COD_CONC = :PSMCODCONC AND FEC_PAGO = :PDTFECPAGO AND FEC_REAL = :PDTFECREAL"},

    // Parameters and calendars.
    {"DtsPNmPavac", "SELECT * FROM NM_PAVAC WHERE COD_EMPR = :PCODEMPR ORDER BY COD_GPRO"},
    {"DtsPNmPavacD", "SELECT * FROM NM_PAVAC WHERE COD_EMPR = :PCODEMPR AND COD_GPRO = :PCODGPRO"},
    {"DtsPNmPavge", "SELECT * FROM NM_PAVGE WHERE COD_EMPR = :PCODEMPR"},
    {"DtsPNmParco", "SELECT * FROM NM_PARCO WHERE COD_EMPR = :PCODEMPR"},
    {"DtsPNmConce", "SELECT * FROM NM_CONCE WHERE COD_EMPR = :PCODEMPR"},
    {"DtsPNmBenes", "SELECT * FROM NM_BENES WHERE COD_EMPR = :PCODEMPR"},
    {"DtsPNmEscar",
     "SELECT * FROM NM_ESCAR WHERE COD_EMPR = :PSM_COD_EMPR AND COD_ESCA = :PST_COD_ESCA"},
    {"DtsPGnCalenD",
     "SELECT * FROM GN_CALEN WHERE COD_EMPR = :PCODEMPR AND COD_TIPC = :PCODTIPC"
     " AND FEC_CALE >= :PFECCALE AND INI_TIPC = :PINITIPC ORDER BY FEC_CALE"},
    // One row per date, however many initials the calendar has.
    {"DtsPGnCalen",
     "SELECT FEC_CALE, MAX(IND_LABO) AS IND_LABO, MAX(TIP_DIAS) AS TIP_DIAS FROM GN_CALEN"
     " WHERE FEC_CALE BETWEEN :PFEC_INIC AND :PFEC_FINA AND COD_TIPC = :PCOD_TIPC"
     " AND COD_EMPR = :PCOD_EMPR GROUP BY FEC_CALE ORDER BY FEC_CALE"},
    {"DtsPGnBronf",
     "SELECT * FROM GN_BRONF WHERE COD_VARI = :P_COD_VARI AND PAI_VARI IN (:P_PAI_VARI, 0)"
     " AND EMP_VARI IN (:P_COD_EMPR, 0) ORDER BY EMP_VARI DESC, PAI_VARI DESC"},
    {"DtsPGnCormt",
     "SELECT * FROM GN_CORMT WHERE COD_EMPR = :P_COD_EMPR AND NOM_TABL = :P_NOM_TABL"},

    // The names of codes.
    {"DtsPGnCcost",
     "SELECT * FROM GN_CCOST WHERE COD_EMPR = :PSMCOD_EMPR AND COD_CCOS = :PSMCOD_CCOS"},
    {"DtsPBiCargo",
     "SELECT * FROM BI_CARGO WHERE COD_EMPR = :PSMCOD_EMPR AND COD_CARG = :PSTCOD_CARG"},
    {"DtsPNmTnomi",
     "SELECT * FROM NM_TNOMI WHERE COD_EMPR = :PSMCOD_EMPR AND COD_TNOM = :PSMCOD_TNOM"},
    {"DtsPNmGprot",
     "SELECT * FROM NM_GPROT WHERE COD_EMPR = :PSMCOD_EMPR AND COD_GPRO = :PSMCOD_GPRO"},
    {"DtsPNmCentp",
     "SELECT * FROM NM_CENTP WHERE COD_EMPR = :PSMCOD_EMPR AND COD_CENP = :PSMCOD_CENP"},
    {"DtsPNivel",
     "SELECT N.* FROM GN_NIVEL N JOIN GN_ANIVE A"
     " USING (COD_EMPR, COD_ARBO, IDE_ARBO, NUM_NIVE, COD_NIVE, IDE_NIVE)"
     " WHERE A.COD_EMPR = :PSMCOD_EMPR AND A.RMT_ANIV = :PINRMT_ANIV"
     " AND A.COD_ARBO = :PSMCOD_ARBO AND A.IDE_ARBO = :PSTIDE_ARBO"},
    {"DtsPNmEntid",
     "SELECT * FROM NM_ENTID WHERE COD_EMPR = :CODEMPR AND COD_SUCU = 0 ORDER BY COD_ENTI"},
    {"DtsPNmSucur",
     "SELECT * FROM NM_ENTID WHERE COD_EMPR = :COD_EMPR AND TIP_ENTI = :TIP_ENTI"
     " AND COD_ENTI = :COD_ENTI AND COD_SUCU > 0 ORDER BY COD_SUCU"},

    // Companies and users.
    {"DtsGnEmpre",
     "SELECT COD_EMPR, INI_EMPR, NOM_EMPR, BMP_REPO, NIT_EMPR, PAI_EMPR FROM GN_EMPRE"
     " WHERE COD_EMPR = :PSM_COD_EMPR"},
    {"DtsPGnUempr", "SELECT * FROM GN_UEMPR WHERE COD_USUA = :P_COD_USUA"},
    {"DtsPGnUsuar", "SELECT COD_USUA, NOM_USUA FROM GN_USUAR ORDER BY COD_USUA"},

    // Notes, attachments and saved definitions.
    {"DtsPGnNotas", "SELECT * FROM GN_NOTAS"},
    {"DtsPGnNfile", "SELECT * FROM GN_NFILE"},
    {"DtsPGnConot", "SELECT * FROM GN_CONOT"},
    {"DtsPAGnPaplv", "SELECT * FROM GN_PAPLV WHERE COD_EMPR = :PSM_COD_EMPR"},
    {"DtsPGnRadju", "SELECT * FROM GN_RADJU"},
    {"DtsPGnAdjun",
     "SELECT * FROM GN_ADJUN WHERE COD_EMPR = :COD_EMPR AND RAD_CONT = :RAD_CONT ORDER BY "
     "ADJ_CONT"},
    {"DtsPGnAdjFile",
     "SELECT * FROM GN_AFILE WHERE COD_EMPR = :COD_EMPR AND RAD_CONT = :RAD_CONT"
     " AND ADJ_CONT = :ADJ_CONT"},
    {"DtsPCWord", "SELECT * FROM GN_CWORD WHERE FOR_CWOR = :FORCWOR ORDER BY RMT_CWOR"},
    {"DtsPDRepo",
     "SELECT * FROM GN_DREPO WHERE UPPER(FOR_DREP) = UPPER(:FORDREP) ORDER BY RMT_DREP"},
};

}  // namespace

// Gives a view of the table in the order written above; nothing is copied, and the caller cannot
// change an entry through it.
std::span<const Provider> allProviders() {
    // The span takes its length from the array type, so a new entry is included without a count to
    // keep up.
    return kProviders;
}

// A linear scan in which the first match wins: two entries whose names differ only in letter case
// would leave the second one unreachable.
const Provider* findProvider(const QString& name) {
    // The whole name is compared, not a prefix, so "dtspnmzelvo" finds DtsPNmZelvo and never
    // DtsPNmZelvoSoli or DtsPNmZelvoSec, which begin alike. QLatin1String wraps the table's
    // characters without building a QString for each entry, which asks that names stay plain ASCII
    // or Latin-1.
    for (const Provider& provider : kProviders)
        if (name.compare(QLatin1String(provider.name), Qt::CaseInsensitive) == 0)
            return &provider;
    // An unknown name is no error at this level; the caller must test the pointer before using it.
    return nullptr;
}

// For callers that cannot go on without the provider: it returns a reference, so there is no null
// to test, and failure leaves by exception. The reference is to the static table, not to anything
// that ends with this call.
const Provider& providerNamed(const QString& name) {
    if (const Provider* provider = findProvider(name))
        return *provider;
    // The name appears in the message as the caller spelled it, since no entry exists to take the
    // table's spelling from.
    throw DatabaseError("El servidor no tiene el proveedor " + name);
}

}  // namespace pelvar::server
