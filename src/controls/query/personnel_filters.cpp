/*
 * Turns what was typed for contract and employee columns into SQL conditions. Two fixed tables
 * list the columns that can be filtered, and the constructor copies them into filters whose
 * expressions start empty. A filter counts as in use as soon as one of its expressions is not
 * empty. The conditions are returned as a list, one string each, and joining them into a statement
 * is left to the caller.
 */
#include "controls/query/personnel_filters.h"

#include <algorithm>
#include <span>

#include "platform/sql/tokenizer.h"

namespace pelvar {
namespace {

using enum FieldKind;

struct FilterColumn {
    const char* name;
    const char* label;
    FieldKind kind;
};

constexpr FilterColumn kContractColumns[] = {
    {"COD_CARG", "Cargo", Text},
    {"COD_CCOS", "Centro de Costo", Number},
    {"COD_CENP", "Centro de Trabajo", Number},
    {"COD_AREA", "Area de Riesgo", Number},
    {"COD_GPRO", "Grupo de Prototipos", Number},
    {"COD_TNOM", "Clase de Nómina", Number},
    {"TIP_CONT", "Tipo de Contrato", Text},
    {"TIP_SALA", "Tipo de Salario", Text},
    {"FOR_PAGO", "Forma de Pago", Text},
    {"COD_ARBO", "Arbol", Number},
    {"IDE_ARBO", "Identificador de Arbol", Text},
    {"COD_NIV1", "Código Nivel 1", Number},
    {"COD_NIV2", "Código Nivel 2", Number},
    {"COD_NIV3", "Código Nivel 3", Number},
    {"COD_NIV4", "Código Nivel 4", Number},
    {"COD_NIV5", "Código Nivel 5", Number},
    {"COD_NIV6", "Código Nivel 6", Number},
    {"COD_NIV7", "Código Nivel 7", Number},
    {"RMT_NIVE", "Dependencia", Number},
    {"FEC_INGR", "Fecha de Contrato", Date},
};

constexpr FilterColumn kEmployeeColumns[] = {
    {"NOM_EMPL", "Nombres", Text},
    {"APE_EMPL", "Apellidos", Text},
    {"TIP_DOCU", "Tipo de Documento", Text},
    {"COD_INTE", "Código Interno", Text},
    {"SEX_EMPL", "Sexo", Text},
    {"NAC_IONA", "Nacionalidad", Text},
    {"FEC_NACI", "Fecha de Nacimiento", Date},
    {"EST_CIVI", "Estado Civil", Text},
};

// Names are qualified with their table, as in "NM_CONTR.COD_CARG", so they stay unambiguous in a
// statement that reads several tables.
TableFilter filterOn(const QString& table, std::span<const FilterColumn> columns) {
    TableFilter filter{table, {}};
    for (const FilterColumn& column : columns)
        filter.columns.push_back({table + '.' + column.name, column.label, column.kind, {}});
    return filter;
}

// A plain value on a text column is compared with LIKE and in capitals on both sides, so letter
// case does not matter and the wildcards of LIKE work. For NOM_EMPL and the SQL value 'ana' it
// gives (UPPER (BI_EMPLE.NOM_EMPL) LIKE UPPER ('ana')). Other kinds of expression, and other
// column types, go through conditionOn with "=".
QString ArmarFiltroColumna(const TArCampos& column) {
    const Expression expression = readExpression(column);
    if (column.lStTipoCampo == Text && expression.kind == Expression::Kind::Value)
        return "(UPPER (" + column.lStNombCampo + ") LIKE UPPER (" + expression.sql + "))";
    return expression.conditionOn(column.lStNombCampo, "=");
}

}  // namespace

bool TableFilter::inUse() const {
    return !std::ranges::all_of(columns, isEmptyExpression);
}

QStringList TableFilter::conditions() const {
    QStringList found;
    for (const TArCampos& column : columns)
        if (!isEmptyExpression(column))
            found << ArmarFiltroColumna(column);
    return found;
}

PersonnelFilters::PersonnelFilters()
    : contract(filterOn("NM_CONTR", kContractColumns)),
      employee(filterOn("BI_EMPLE", kEmployeeColumns)) {}

QStringList PersonnelFilters::contractConditions() const {
    QStringList letters;
    // Walking the table of statuses fixes the order and drops unknown letters: "PA" lists A before
    // P.
    for (const ContractStatus& status : kContractStatuses)
        if (FStValorIndicador.contains(status.letter))
            letters << sql::quote(QChar(status.letter));
    QStringList found = contract.conditions();
    // With no letter chosen the condition is left out, since an empty "in ()" is not valid SQL;
    // contracts of every status then qualify.
    if (!letters.isEmpty())
        found << contract.table + ".IND_ACTI in (" + letters.join(',') + ')';
    return found;
}

}  // namespace pelvar
