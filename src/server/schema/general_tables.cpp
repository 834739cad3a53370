// The tables that the whole suite shares (GN).
#include "server/schema/tables.h"

namespace pelvar::server::tables {

std::vector<Table> general() {
    const Columns company = smallints("COD_EMPR");
    const Columns user = texts(8, "COD_USUA");
    const Columns program = texts(20, "COD_PROG");
    const Columns tree = joined({company, smallints("COD_ARBO"), texts(2, "IDE_ARBO")});
    const Columns level = joined({smallints("NUM_NIVE COD_NIVE"), integers("IDE_NIVE")});
    const Columns note = joined({texts(40, "FOR_NOTA"), integers("RMT_NOTA")});
    const Table::Options notes{.access = Access::Notes};
    const Table::Options definitions{.access = Access::AnyRight};
    const Table::Options serverOnly{.access = Access::ServerOnly};

    return {
        {"GN_EMPRE",
         "COD_EMPR",
         {company, texts(10, "INI_EMPR"), texts(80, "NOM_EMPR"), typed(Type::Blob, "BMP_REPO"),
          reals("NIT_EMPR"), smallints("PAI_EMPR COD_LANG"), letters("EMP_DEFA"),
          texts(255, "SER_CORR"), integers("PUE_RTOC"),
          letters("USA_ESSL USA_EXCH USA_ETLS USA_GMAI"), smallints("VER_TLSS"),
          texts(40, "UNI_DADE UNI_DADS CEN_TAVO TER_MINA FOR_CTVO")}},
        {"GN_USUAR",
         "COD_USUA",
         {user, texts(40, "NOM_USUA"), reals("COD_EMPL"), smallints("COD_LANG"),
          texts(255, "USU_MBOX"), texts(500, "PAS_MBOX")}},
        // A user's password hash, type letter, nine rights, and whether he is blocked.
        {"GN_ACCES",
         "COD_USUA",
         {user, texts(128, "CLA_HASH"), letters("TIP_USUA"), texts(9, "PER_USUA"),
          letters("IND_BLOQ")},
         {.access = Access::Private}},
        // The companies of a user; 0 stands for all.
        {"GN_UEMPR", "COD_USUA COD_EMPR", {user, company}, serverOnly},
        // When each user last left each program.
        {"GN_SALID", "COD_USUA COD_PROG", {user, program, dates("FEC_SALI")}, serverOnly},
        // The last number given out, per counter.
        {"GN_CORMT",
         "COD_EMPR NOM_TABL",
         {company, texts(40, "NOM_TABL"), integers("RMT_MAXI")},
         serverOnly},
        // One row: whether users are kept from their own movements, and the date format.
        {"GN_PSEGU", "", {letters("PER_MOUS"), texts(20, "FOR_FECH")}},
        // The changes that the server stored under the identity that their client gave them, with
        // the answer they got, so that sent again they are answered and not stored twice.
        {"GN_APLIC",
         "IDE_APLI",
         {texts(64, "IDE_APLI"), user, dates("FEC_APLI"), typed(Type::Blob, "RES_APLI")},
         {.access = Access::Private}},
        // The audit trail. Clients fill it by position.
        {"GN_LOGBO",
         "",
         {letters("LOG_TIPO"), texts(8, "LOG_USUA"), dates("LOG_FECH"), texts(255, "LOG_TABL"),
          typed(Type::Memo, "LOG_REGI LOG_DIIP"), texts(255, "LOG_MAQU"), reals("COD_EMPL")},
         {.access = Access::Stamped}},

        // Configuration flags, and those that each program uses.
        {"GN_BRONF",
         "COD_VARI EMP_VARI PAI_VARI",
         {texts(8, "COD_VARI"), smallints("EMP_VARI PAI_VARI"), typed(Type::Memo, "DES_VARI"),
          texts(20, "VAL_VARI"), letters("TIP_DATO")}},
        {"GN_DBRON", "COD_PROG COD_VARI", {program, texts(8, "COD_VARI")}},
        // The suite's programs, with their path and help file.
        {"GN_PROGR", "COD_PROG", {program, texts(80, "NOM_PROG"), texts(255, "RUT_PROG RTF_HELP")}},
        {"GN_WEBSE",
         "COD_EMPR TIP_SERV",
         {audit(), company, texts(3, "TIP_SERV"), texts(100, "WES_WSDL"), texts(255, "WES_URLU"),
          texts(100, "WES_SERV WES_PEUR"), texts(50, "BDE_SERV BDE_NOBD BDE_USER BDE_PASS"),
          letters("BDE_MOTO"), integers("CAS_CONT"), texts(32, "EMP_CODA"),
          letters("MAN_CONT MAN_PROX"), texts(255, "RUT_CONT DIR_PROX")}},

        {"GN_CCOST", "COD_EMPR COD_CCOS", {company, smallints("COD_CCOS"), texts(90, "NOM_CCOS")}},
        // Working calendars. TIP_DIAS is H (working day), S, D (weekend) or F (holiday).
        {"GN_CALEN",
         "COD_EMPR COD_TIPC FEC_CALE INI_TIPC",
         {company, smallints("COD_TIPC"), texts(2, "INI_TIPC"), dates("FEC_CALE"),
          letters("IND_LABO TIP_DIAS")}},
        // Organisation trees, their nodes and the names of their levels.
        {"GN_ARBOL",
         "COD_EMPR COD_ARBO IDE_ARBO",
         {tree, texts(40, "NOM_ARBO"), smallints("CAN_NIVE"), letters("CAP_FIJA")}},
        {"GN_ANIVE",
         "COD_EMPR COD_ARBO IDE_ARBO RMT_ANIV",
         {tree, integers("RMT_ANIV RMT_ANTE"), level, letters("EST_ACTI PER_MOVI")},
         {.indexes = {"RMT_ANTE COD_EMPR COD_ARBO IDE_ARBO",
                      "COD_EMPR COD_ARBO IDE_ARBO NUM_NIVE COD_NIVE IDE_NIVE",
                      "RMT_ANIV COD_EMPR"}}},
        {"GN_NIVEL",
         "COD_EMPR COD_ARBO IDE_ARBO NUM_NIVE COD_NIVE IDE_NIVE",
         {tree, level, texts(90, "NOM_NIVE")}},

        // Notes, their files and their employees.
        {"GN_NOTAS",
         "FOR_NOTA RMT_NOTA",
         {note, texts(8, "CAM_NOTA"), texts(255, "CON_CAMP"), letters("ALE_NOTA TIP_ALER"),
          dates("FEC_ALER"), letters("CUM_ALER"), texts(50, "TEM_NOTA"),
          letters("PRI_ALER COR_ALER"), texts(8, "USU_NOTA USU_ALTE"), dates("FEC_NOTA"),
          texts(50, "DES_NOT1 DES_NOT2 DES_NOT3 DES_NOT4 DES_NOT5"), letters("MOS_NOTA"),
          typed(Type::Memo, "LIT_NOTA"), audit()},
         {.access = Access::Notes, .indexes = {"CON_CAMP"}}},
        {"GN_NFILE",
         "FOR_NOTA RMT_NOTA RUT_FILE",
         {note, texts(250, "RUT_FILE"), texts(255, "DES_FILE"), audit()},
         {.access = Access::Notes, .indexes = {"RMT_NOTA"}}},
        {"GN_CONOT",
         "FOR_NOTA RMT_NOTA COD_EMPR COD_EMPL",
         {note, company, reals("COD_EMPL"), audit()},
         notes},

        // Attachments: where a company stores them, a header per record, its files, their bytes.
        {"GN_PAPLV",
         "COD_EMPR",
         {company, letters("USA_BASD USA_RFTP"), texts(255, "FTP_HOST"), integers("FTP_PUER"),
          texts(50, "FTP_USUA"), texts(100, "FTP_PASS"), texts(255, "FTP_RUTA ARC_PHAT"),
          integers("PES_ARCH"), audit()}},
        {"GN_RADJU",
         "COD_EMPR RAD_CONT",
         {company, integers("RAD_CONT"), texts(255, "RAD_TABL"), texts(20, "PRO_CODI"),
          texts(250, "RAD_LLAV"), texts(36, "ADJ_GUID"), audit()},
         {.access = Access::AnyRight,
          .numbering = {"RAD_CONT", {"COD_EMPR"}},
          .indexes = {"COD_EMPR PRO_CODI RAD_LLAV", "COD_EMPR PRO_CODI ADJ_GUID"}}},
        {"GN_ADJUN",
         "COD_EMPR RAD_CONT ADJ_CONT",
         {company, integers("RAD_CONT ADJ_CONT"), texts(255, "ADJ_NOMB"), letters("ADJ_TIPO"),
          smallints("TIP_DOCU"), texts(36, "ADJ_GUID"), letters("UPL_INTF"), audit()},
         {.access = Access::AnyRight, .numbering = {"ADJ_CONT", {"COD_EMPR", "RAD_CONT"}}}},
        {"GN_AFILE",
         "COD_EMPR RAD_CONT ADJ_CONT",
         {company, integers("RAD_CONT ADJ_CONT"), typed(Type::Blob, "ADJ_FILE"), audit()},
         {.access = Access::AnyRight}},

        // What users define for a program: reports, Word merges, graphs and rules.
        {"GN_DREPO",
         "FOR_DREP RMT_DREP",
         {audit(), texts(20, "FOR_DREP"), integers("RMT_DREP"), texts(50, "NOM_DREP"),
          texts(150, "RUT_DREP"), typed(Type::Blob, "REP_PLAN")},
         definitions},
        {"GN_CWORD",
         "FOR_CWOR RMT_CWOR",
         {audit(), texts(20, "FOR_CWOR"), integers("RMT_CWOR"), texts(50, "NOM_CWOR"),
          texts(150, "RUT_PLAN RUT_DATA"), texts(255, "CAM_GENE")},
         definitions},
        {"GN_DGRAF",
         "FOR_DGRA RMT_DGRA",
         {texts(20, "FOR_DGRA"), integers("RMT_DGRA"), texts(50, "NOM_DGRA")},
         definitions},
        {"GN_REGLA",
         "FOR_REGL RMT_REGL",
         {texts(20, "FOR_REGL"), integers("RMT_REGL"), texts(50, "NOM_REGL")}},
    };
}

}  // namespace pelvar::server::tables
