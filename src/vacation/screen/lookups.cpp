/*
 * Wires the record panel's lookup buttons and captions from two constant tables. connectLookups
 * configures each button once, but builds its SQL at the click, and reports back through a
 * callback when a choice is accepted. linkCaptions asks the server for the paths of the programs
 * behind the captions and attaches them to the labels, with a key where the table names one. Both
 * find widgets by object name, so renaming one on the panel requires the same change here.
 */
#include "vacation/screen/lookups.h"

#include "controls/lookup/lookup_button.h"
#include "platform/core/text.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// Lists are separated by commas. The statement ends where the company's code goes.
struct ListOfValues {
    const char* button;
    const char* title;
    // Line breaks matter, as the text is split at them into the lines of the button's SQL. The
    // company filter has to stay last, because the number is simply appended.
    const char* statement;
    // One title for each selected column, in the order of the SELECT.
    const char* columnTitles;
    // The columns whose values are taken from the chosen row, paired by position with fields:
    // RMT_ANIV goes to RMT_NIVE in the list of levels.
    const char* columns;
    const char* fields = nullptr;  // the columns' own names, when null
    bool asksFirst = false;        // for criteria, since the list is long
};

constexpr char kCodeAndName[] = "Código,Nombre";

// The replacement list reads the same tables as the employee list but maps COD_EMPL to COD_REEM,
// so choosing a replacement leaves the row's own employee untouched.
constexpr ListOfValues kLists[] = {
    {"VxPFldEmpleado", " Lista de Valores",
     "select a.cod_empl, a.ape_empl, a.nom_empl, a.cod_inte, b.nro_cont, b.fec_ingr, \n"
     "b.cod_carg, b.cod_ccos, b.cod_tnom, b.cod_gpro, b.cod_cenp, b.fec_reso,\n"
     "b.cod_niv1, b.cod_niv2, b.cod_niv3, b.cod_niv4, b.cod_niv5, b.cod_niv6, b.cod_niv7, "
     "b.rmt_nive\n"
     "from   bi_emple a, nm_contr b \n"
     "where  a.cod_empr = b.cod_empr and \n"
     "a.cod_empl = b.cod_empl and \n"
     "b.ind_acti = 'A'\n"
     "and a.cod_empr = ",
     "Identificación,Apellido,Nombre,Cod. Int.,Nro.cont,Fecha Ingreso,Cargo,Centro de Costo,"
     "Tipo de Nómina,Grupo de Prototipo,Centro de Trabajo,Fecha de Resolución,Nivel 1,Nivel 2,"
     "Nivel 3,Nivel 4,Nivel 5,Nivel 6,Nivel 7,Secuencial",
     "cod_empl,nro_cont,cod_carg,cod_ccos,cod_tnom,cod_gpro,cod_cenp,fec_reso,cod_niv1,cod_niv2,"
     "cod_niv3,cod_niv4,cod_niv5,cod_niv6,cod_niv7,rmt_nive",
     nullptr, true},
    {"VxPFldReemplazo", " Lista de Reemplazo",
     "select a.cod_empl, b.nro_cont, a.nom_empl, a.ape_empl, a.cod_inte \n"
     "from   bi_emple a, nm_contr b \n"
     "where  a.cod_empr = b.cod_empr \n"
     "  and  a.cod_empl = b.cod_empl \n"
     "  and  b.ind_acti = 'A' \n"
     "  and a.cod_empr = ",
     "Identificación,Nro.cont,Nombre,Apellido,Cod. Int.", "COD_EMPL", "COD_REEM"},
    {"VxPFCodCcos", " Lista de Centros de Costo",
     "SELECT COD_CCOS, NOM_CCOS \n  FROM GN_CCOST \n WHERE COD_EMPR = ", kCodeAndName, "COD_CCOS"},
    {"VxPFCodCarg", " Lista de Cargos",
     "SELECT COD_CARG, NOM_CARG \n  FROM BI_CARGO \n WHERE COD_EMPR = ", kCodeAndName, "COD_CARG"},
    {"VxPFCodTnom", " Lista de Clases de Nómina",
     "SELECT COD_TNOM, NOM_TNOM \n  FROM NM_TNOMI \n WHERE COD_EMPR = ", kCodeAndName, "COD_TNOM"},
    {"VxPFCodGpro", " Lista de Grupos de Prototipos",
     "SELECT COD_GPRO, NOM_GPRO \n  FROM NM_GPROT \n WHERE COD_EMPR = ", kCodeAndName, "COD_GPRO"},
    {"VxPFCodCenp", " Lista de Centros de Trabajo",
     "SELECT COD_CENP, NOM_CENP \n  FROM NM_CENTP \n WHERE COD_EMPR = ", kCodeAndName, "COD_CENP"},
    {"VxPFRmtNive", " Lista de Niveles",
     "SELECT A.RMT_ANIV, A.COD_ARBO, A.IDE_ARBO, NOM_NIVE\n"
     "  FROM GN_ANIVE A, GN_NIVEL B\n"
     " WHERE B.COD_EMPR = A.COD_EMPR AND\n"
     "       B.NUM_NIVE = A.NUM_NIVE AND\n"
     "       B.COD_NIVE = A.COD_NIVE AND\n"
     "       B.COD_ARBO = A.COD_ARBO AND\n"
     "       B.IDE_ARBO = A.IDE_ARBO AND\n"
     "       A.COD_EMPR = ",
     "Identificador,Código Arbol,Id. Arbol,Nombre", "RMT_ANIV,COD_ARBO,IDE_ARBO",
     "RMT_NIVE,COD_ARBO,IDE_ARBO"},
};

// Without a column, the key is the field of the caption's edit.
struct CaptionLink {
    const char* label;
    const char* program;
    // Set together with field or not at all, since linkCaptions tests only this one.
    const char* column = nullptr;
    const char* field = nullptr;
};

constexpr CaptionLink kLinks[] = {
    {"Label3", "VxNmContr"},
    {"Label1", "VxBiEmple"},
    {"Label46", "VxBiEmple", "cod_empl", "COD_REEM"},
    {"Label28", "VxGnCcost", "cod_ccos", "COD_CCOS"},
    {"Label29", "VxBiCargo", "cod_carg", "cod_carg"},
    {"Label30", "VxNmTnomi", "cod_tnom", "COD_TNOM"},
    {"Label31", "VxNmGprot", "cod_gpro", "COD_GPRO"},
    {"Label33", "VxNmCentp", "cod_cenp", "COD_CENP"},
};

}  // namespace

void connectLookups(const QWidget& recordPanel, DataSet& rows, Session& session,
                    std::function<void(QWidget& button)> accepted) {
    for (const ListOfValues& list : kLists) {
        // Each listed button must exist on the panel and be a TVxPField: a missing one would be
        // dereferenced as null, and one of another type throws std::bad_cast.
        auto& button = dynamic_cast<TVxPField&>(*recordPanel.findChild<QWidget*>(list.button));
        button.Titulo = list.title;
        button.Titulos = QString(list.columnTitles).split(',');
        button.Variables = QString(list.columns).split(',');
        button.Destino = list.fields ? QString(list.fields).split(',') : button.Variables;
        button.Tag = list.asksFirst;
        button.DataSet = &rows;
        button.Servidor = &session.DCOMCnction;
        // The callback is copied because the parameter ends with this function, while the click
        // comes later. The list entry is static, but the button, rows and session are referred to
        // and must still exist then.
        onClick(&button, [&, accepted] {
            // For company 7 the cost centre list becomes three lines, the last being " WHERE
            // COD_EMPR = 7". Reading the company here means that a change of company since the
            // wiring is respected.
            button.SQL = (list.statement + QString::number(session.gSmEmpresaActual)).split('\n');
            if (FInGn_LlamarLupa(button) == 1)
                accepted(button);
        });
    }
}

void linkCaptions(const QWidget& recordPanel, TVxInfoAyuda& links, Session& session) {
    QStringList programs;
    QList<QLabel*> labels;
    // Programs and labels grow in step, one entry per link. VxBiEmple is therefore sent twice, so
    // that a path can be matched to its label by position.
    for (const CaptionLink& link : kLinks) {
        programs << '"' + QString(link.program) + '"';
        labels << recordPanel.findChild<QLabel*>(link.label);
    }
    const MethodResult paths = session.DCOMCnction.call(
        "BuscarPathProgramaArreglo", {programs.join(','),
                                      session.gStUsuario + ' ' + session.gStClave + ' ' +
                                          session.gStCodEmpr + session.gStTipoUsuario,
                                      session.gStTipoUsuario, session.gStUsuario});
    // An answer without output values is passed on as empty text rather than read from an empty
    // list.
    links.AsignarEventosMouseDown(
        labels, splitCommaText(paths.out.empty() ? QString() : paths.out.front().toString()));
    // The index serves both labels and kLinks, which works because the loop above skips no link.
    // The first two captions name no column and get no key here.
    for (qsizetype i = 0; i < labels.size(); ++i)
        if (kLinks[i].column)
            links.CrearLlavesInformacion(kLinks[i].column, kLinks[i].field, labels[i]);
}

}  // namespace pelvar
