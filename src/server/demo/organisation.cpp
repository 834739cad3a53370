/*
 * Writes the tables that describe a company: codes, vacation parameters, calendars and a
 * four-level tree of sections. The tree is derived from kSections, and each section also yields a
 * Position holding the numbers given to its nodes, cost centre and post. createOrganisation()
 * returns these in the order of the table for the staff to be placed in. Numbering starts afresh
 * on each call, so both companies get the same structure and differ in the company code.
 */
#include "server/demo/organisation.h"

#include "server/demo/rows.h"

namespace pelvar::server::demo {
namespace {

// These numbers are stored as COD_GPRO, so they are data as well as labels; the demo's description
// refers to the groups by them.
enum Group { Office = 1, Plant = 2, Management = 3 };

// A section of the fourth level. Its department is also its cost centre.
struct Section {
    const char* division;
    const char* department;
    const char* name;
    int workCentre;
    const char* post;
    Group group;
    int salary;
};

// Sections of one department must stay together, because the cost centre is taken from the number
// of departments met so far. Names must differ across the whole tree, since createStructure()
// recognises a node by its name. A new row in the middle shifts the numbers of the nodes and posts
// after it.
constexpr Section kSections[] = {
    {"ADMINISTRATIVA", "TALENTO HUMANO", "NÓMINA", 1, "ANALISTA DE NÓMINA", Office, 3'600'000},
    {"ADMINISTRATIVA", "TALENTO HUMANO", "SELECCIÓN", 1, "PSICÓLOGO", Office, 4'200'000},
    {"ADMINISTRATIVA", "FINANZAS", "CONTABILIDAD", 1, "AUXILIAR CONTABLE", Office, 2'400'000},
    {"ADMINISTRATIVA", "FINANZAS", "TESORERÍA", 1, "JEFE DE TESORERÍA", Management, 8'700'000},
    {"DE OPERACIONES", "PRODUCCIÓN", "TOSTIÓN", 2, "OPERARIO DE PLANTA", Plant, 1'950'000},
    {"DE OPERACIONES", "PRODUCCIÓN", "EMPAQUE", 2, "AUXILIAR DE EMPAQUE", Plant, 1'800'000},
    {"DE OPERACIONES", "LOGÍSTICA", "BODEGA", 2, "ALMACENISTA", Plant, 2'100'000},
    {"DE OPERACIONES", "LOGÍSTICA", "DESPACHOS", 3, "CONDUCTOR", Plant, 2'250'000},
    {"COMERCIAL", "VENTAS", "VENTAS NACIONALES", 1, "ASESOR COMERCIAL", Office, 3'000'000},
    {"COMERCIAL", "VENTAS", "EXPORTACIONES", 3, "EJECUTIVO DE CUENTA", Office, 5'400'000},
    {"COMERCIAL", "MERCADEO", "DISEÑO", 1, "DISEÑADOR GRÁFICO", Office, 3'900'000},
    {"COMERCIAL", "MERCADEO", "MARCA", 1, "DIRECTOR DE MARCA", Management, 9'600'000},
};

// Walks the sections from the root down, adding a node the first time that its name appears.
// NÓMINA gets the path 1, 2, 3, 4; SELECCIÓN shares the first three and gets 1, 2, 3, 5;
// CONTABILIDAD opens a department and gets 1, 2, 6, 7. Rows are gathered during the walk and
// loaded after it.
std::vector<Position> createStructure(Database& database, int company) {
    Rows nodes("GN_ANIVE",
               "COD_EMPR COD_ARBO IDE_ARBO RMT_ANIV RMT_ANTE NUM_NIVE COD_NIVE IDE_NIVE EST_ACTI "
               "PER_MOVI");
    Rows levels("GN_NIVEL", "COD_EMPR COD_ARBO IDE_ARBO NUM_NIVE COD_NIVE IDE_NIVE NOM_NIVE");
    Rows costCentres("GN_CCOST", "COD_EMPR COD_CCOS NOM_CCOS");
    Rows posts("BI_CARGO", "COD_EMPR COD_CARG NOM_CARG");

    QStringList nodeNames, departments;
    std::vector<Position> positions;
    for (const Section& section : kSections) {
        if (!departments.contains(section.department)) {
            departments << section.department;
            costCentres.add({company, 10 * departments.size(), section.department});
        }
        // TALENTO HUMANO is the first department, so its two sections have cost centre 10; those
        // of FINANZAS have 20. Posts run from 101, as the position is not in the list yet when its
        // size is read.
        Position position{.costCentre = 10 * int(departments.size()),
                          .workCentre = section.workCentre,
                          .post = QString::number(101 + positions.size()),
                          .group = section.group,
                          .salary = section.salary};
        posts.add({company, position.post, section.post});

        // The prefix also keeps a division's name apart from those of departments and sections.
        const QString path[] = {"GERENCIA GENERAL", QString("DIRECCIÓN ") + section.division,
                                section.department, section.name};
        // Levels count from 1, and parent 0 marks the root.
        for (int level = 1, parent = 0; const QString& name : path) {
            const bool isNew = !nodeNames.contains(name);
            if (isNew)
                nodeNames << name;
            // One more than the index, because 0 is taken as the parent of the root. A new name
            // has been appended by now, so it is found as well.
            const int node = int(nodeNames.indexOf(name)) + 1;
            if (isNew) {
                nodes.add({company, kTree, kTreeKind, node, parent, level, node, node, "N", "S"});
                levels.add({company, kTree, kTreeKind, level, node, node, name});
            }
            // Stores the node at index level - 1, then moves one level down with this node as the
            // parent of the next.
            position.path[level++ - 1] = parent = node;
        }
        positions.push_back(position);
    }

    for (const Rows* rows : {&nodes, &levels, &costCentres, &posts})
        rows->loadInto(database);
    // The 4 is the number of names in each path above; a deeper tree would need both changed,
    // along with the array in Position.
    load(database, "GN_ARBOL", "COD_EMPR COD_ARBO IDE_ARBO NOM_ARBO CAN_NIVE CAP_FIJA",
         {{company, kTree, kTreeKind, "ESTRUCTURA ORGANIZACIONAL", 4, "S"}});
    return positions;
}

void createCodes(Database& database, int company) {
    load(database, "NM_TNOMI", "COD_EMPR COD_TNOM NOM_TNOM",
         {{company, 1, "MENSUAL"}, {company, 2, "QUINCENAL"}});
    // The sections use 1 to 3 as workCentre, the same numbers as these rows.
    load(database, "NM_CENTP", "COD_EMPR COD_CENP NOM_CENP",
         {{company, 1, "SEDE PRINCIPAL"},
          {company, 2, "PLANTA DE PRODUCCIÓN"},
          {company, 3, "CENTRO DE DISTRIBUCIÓN"}});
    load(database, "NM_ESCAR", "COD_EMPR COD_ESCA IND_ESCA", {{company, "1", "N"}});
    load(database, "NM_ENTID", "COD_EMPR TIP_ENTI COD_ENTI COD_SUCU NOM_ENTI",
         {{company, "BAN", 1, 0, "BANCO DEL ALTIPLANO"},
          {company, "BAN", 1, 1, "OFICINA CENTRO"},
          {company, "BAN", 2, 0, "BANCO DE LA CORDILLERA"},
          {company, "BAN", 2, 1, "OFICINA NORTE"}});
    load(database, "BI_DOCUM", "COD_EMPR COD_DOCU NOM_DOCU",
         {{company, 1, "SOLICITUD DE VACACIONES"}, {company, 2, "CARTA DE APROBACIÓN"}});
    load(database, "GN_PAPLV", "COD_EMPR USA_BASD USA_RFTP PES_ARCH", {{company, "S", "N", 0}});
}

// The calendar of each group must agree with Position::week(), which makes the same choice in
// code: Plant works on Saturday, the other two do not.
void createVacationParameters(Database& database, int company) {
    load(database, "NM_GPROT", "COD_EMPR COD_GPRO NOM_GPRO CAL_VACA INI_CALV",
         {{company, int(Office), "ADMINISTRATIVO", int(WorkCalendar::MondayToFriday), "C"},
          {company, int(Plant), "OPERATIVO", int(WorkCalendar::MondayToSaturday), "C"},
          {company, int(Management), "DIRECTIVO", int(WorkCalendar::MondayToFriday), "C"}});

    const QString rules =
        "EST_PRVA DES_DI31 PRO_DTRA DEC_AUIC COR_FEDE MES_TOMA VAL_VECO VAL_DIAF DIA_FAFI VAL_PRES";
    // Appends ten values in the order of the ten columns in rules, so the two lists must change
    // together. The keys come first: {company, 3} becomes a row of twelve values, whose third is
    // "S" when approved.
    const auto withRules = [](ValueList row, bool approved) {
        row.insert(row.end(), {approved ? "S" : "N", "N", "N", "N", "N", 12, "S", "N", "N", "N"});
        return row;
    };
    // The company's general row takes the same rules without a group; of the group rows, only that
    // of Management starts approved.
    load(database, "NM_PAVGE", "COD_EMPR " + rules, {withRules({company}, false)});
    for (const int group : {Office, Plant, Management})
        load(database, "NM_PAVAC", "COD_EMPR COD_GPRO " + rules,
             {withRules({company, group}, group == Management)});

    // The numbers form a chain through three tables: 100 here names a concept, the concept's
    // COD_RANG 1 names a range, and that range holds the 15. The other two concepts have no range.
    load(database, "NM_PARCO", "COD_EMPR COD_VACT", {{company, 100}});
    load(database, "NM_CONCE", "COD_EMPR COD_CONC NOM_CONC COD_RANG RAN_UNIC MAN_RANG",
         {{company, 100, "VACACIONES EN TIEMPO", 1, "S", "S"},
          {company, 200, "LICENCIA NO REMUNERADA", {}, "N", "N"},
          {company, 300, "DÍA DE LA FAMILIA", {}, "N", "N"}});
    load(database, "NM_RANGO", "COD_EMPR COD_RANG VAL_DESD VAL_RANG", {{company, 1, 0, 15}});
}

// Writes one row per day and kind of week, from 1 January of the first year to 31 December of the
// last, both included. Every date thus appears twice, since a Saturday can be a working day in one
// calendar and not in the other.
void createCalendars(Database& database, int company, const WorkCalendar& calendar, int year) {
    Rows days("GN_CALEN", "COD_EMPR COD_TIPC INI_TIPC FEC_CALE IND_LABO TIP_DIAS");
    const QDate end(year + kYearsAhead, 12, 31);
    for (const auto week : {WorkCalendar::MondayToFriday, WorkCalendar::MondayToSaturday})
        for (QDate day(year - kYearsBack, 1, 1); day <= end; day = day.addDays(1))
            days.add({company, int(week), "C", DateTime(day),
                      calendar.isWorking(day, week) ? "S" : "N", calendar.kindOf(day, week)});
    days.loadInto(database);
}

}  // namespace

WorkCalendar::Week Position::week() const {
    return group == Plant ? WorkCalendar::MondayToSaturday : WorkCalendar::MondayToFriday;
}

// The three steps before the last return nothing; the positions come from createStructure(), one
// for each entry of kSections.
std::vector<Position> createOrganisation(Database& database, int company,
                                         const WorkCalendar& calendar, int year) {
    createCodes(database, company);
    createVacationParameters(database, company);
    createCalendars(database, company, calendar, year);
    return createStructure(database, company);
}

}  // namespace pelvar::server::demo
