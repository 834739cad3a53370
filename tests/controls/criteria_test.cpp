/*
 * Checks how text typed into a search field becomes an SQL condition, and how such text is fitted
 * into a statement. AsignarSQL builds the conditions, BaseStatement puts them behind the company
 * restriction or the joins, and HallarVariyValor goes the other way, from a condition back to
 * names and values. Results are mostly compared as whole strings, so blanks, case and quotes in
 * the expected text count.
 */
#include "controls/query/criteria.h"

#include "controls/query/base_statement.h"
#include "controls/query/host_filter.h"
#include "support/testing.h"

namespace pelvar {
namespace {

using enum FieldKind;
using test::errorOf;

// The last argument false makes the result begin with " and ", for a statement that already has
// its where; true gives " where ".
QString criteriaOf(FieldKind kind, const QString& typed) {
    return AsignarSQL({{"X", "Mi campo", kind, typed}}, {}, "PR", false);
}

// The field's kind decides how a bare value is read: numbers and dates get =, text gets a like
// without regard to case, but text of digits such as 10 gets =. In 1.500.000,5 the dots group
// thousands and the comma is the decimal sign, giving 1500000.5, while in (7.5,8) keeps its dot as
// decimal and its comma as separator.
TEST(Criteria, ExpressionsBecomeConditions) {
    const struct {
        FieldKind kind;
        const char* typed;
        const char* condition;
    } cases[] = {
        {Number, "5", "(PR.X=5)"},
        {Number, "-5", "(PR.X=-5)"},
        {Number, "1.500.000,5", "(PR.X=1500000.5)"},
        {Number, "900.000", "(PR.X=900000)"},
        {Number, "between 900.000 and 1.500.000", "(PR.X between 900000 and 1500000)"},
        {Number, "in (7.5,8)", "(PR.X in (7.5,8))"},
        {Number, " > 5 ", "(PR.X > 5)"},
        {Number, "5 or PR.X=6", "(PR.X =5 or PR.X=6)"},
        {Number, "not between 1 and 3", "(PR.X not between 1 and 3)"},
        {Number, "EXPR(PR.A > PR.B)", "(PR.A > PR.B)"},
        {Number, "expr (A=1) or EXPR(B=2)", "((A=1) or (B=2))"},
        {Date, "1/2/2020", "(PR.X = '01/02/2020')"},
        {Date, ">= '01/02/2020'", "(PR.X >= '01/02/2020')"},
        {Date, "between 1/2/2020 and 2020-03-04", "(PR.X between '01/02/2020' and '04/03/2020')"},
        {Date, "> 01/02/2020 and PR.A > 5", "(PR.X > '01/02/2020' and PR.A > 5)"},
        {Date, "IS NULL", "(PR.X IS NULL)"},
        {Text, "per", "(UPPER(PR.X) like UPPER('per'))"},
        {Text, "10", "(PR.X = '10')"},
        {Text, "in ('A','B')", "(PR.X in ('A','B'))"},
        {Text, "= 'delete; it'", "(PR.X = 'delete; it')"},
        {Text, "between 'A' and 'C'", "(PR.X between 'A' and 'C')"},
        {Text, "IS NOT NULL", "(UPPER(PR.X) IS NOT NULL)"},
        {Text, "CORDERO", "(UPPER(PR.X) like UPPER('CORDERO'))"},
        {Text, "IN ES", "(UPPER(PR.X) like UPPER('IN ES'))"},
        {Text, "ANULLADO", "(UPPER(PR.X) like UPPER('ANULLADO'))"},
        {Text, "x') or ('1'='1", "(UPPER(PR.X) like UPPER('x'') or (''1''=''1'))"},
        {Memo, "%viaje%", "(PR.X like '%viaje%')"},
        {Memo, "IS NULL", "(PR.X IS NULL)"},
    };
    for (const auto& [kind, typed, condition] : cases)
        EXPECT_EQ(criteriaOf(kind, typed), QString(" and ") + condition) << typed;
}

// A half-filled mask such as 01/MM/yyyy counts as empty. With an operator before it, as in >
// '01/MM/yyyy', it is refused instead.
TEST(Criteria, BlanksAndDatePlaceholdersSetNoCondition) {
    for (const char* typed : {"", "  ", "dd/MM/yyyy", "01/MM/yyyy", "yyyymmdd"})
        EXPECT_EQ(criteriaOf(Date, typed), "") << typed;
}

// Typed text must stay inside the parentheses put around it: 1) OR (1=1 would give (PR.X=1) OR
// (1=1), true for every row. The message has to quote the field's title, since the user doesn't
// see the column X.
TEST(Criteria, WhatIsNotOneConditionIsRefusedByName) {
    const std::pair<FieldKind, const char*> cases[] = {
        {Number, "1) OR (1=1"},
        {Number, "=1) OR (1=1"},
        {Number, "1 or 1=1) or (1=1"},
        {Number, "=1; DROP TABLE X"},
        {Number, "=1 --"},
        {Number, "in (select 1)"},
        {Number, "delete"},
        {Number, "5abc"},
        {Number, "IN ( )"},
        {Number, "between    and"},
        {Number, "EXPR(1=1)) or ((1=1)"},
        {Number, "5 or 7"},
        {Number, "between 1 and 3 and 4"},
        {Number, "EXPR(PR.A or PR.B = 1)"},
        {Date, "01/01/2020 or 02/01/2020"},
        {Date, "31/02/2020"},
        {Date, "> 2020"},
        {Date, "> '01/MM/yyyy'"},
        {Date, "dd/MM/yyyy IS NULL"},
        {Date, "01/01/2020') or ('1'='1"},
        {Text, "='a"},
        {Text, "IS NULL) or (1=1"},
        {Memo, "EXPR( )"},
    };
    for (const auto& [kind, typed] : cases)
        EXPECT_TRUE(errorOf([&] { criteriaOf(kind, typed); }).contains("\"Mi campo\"")) << typed;
}

// PR.A has no text and adds nothing, so PR.B is the one that opens the where. Names without a
// prefix, C and NOM_EMPL, get PR.
TEST(Criteria, OpenTheWhereOnceAndEndWithTheOrder) {
    const std::vector<TArCampos> fields{
        {"PR.A", "", Number, ""}, {"PR.B", "", Number, "5"}, {"C", "", Number, "> 5"}};
    EXPECT_EQ(AsignarSQL(fields, {"PR.COD_EMPL - ASC", "NOM_EMPL - DESC"}, "PR", true),
              " where  (PR.B=5) and (PR.C > 5) order by PR.COD_EMPL ASC,PR.NOM_EMPL DESC");
    for (const char* entry : {"A; DROP TABLE X - ASC", "A - ASC, (SELECT 1)"})
        EXPECT_NE(errorOf([&] { orderOf({entry}, {}); }), "") << entry;
}

TEST(Criteria, DatesChangeFormatWithTheirQuotesAndTime) {
    EXPECT_EQ(withDateFormat("between '02/01/2020 10:30' and 12/31/2020 or A=5", "mm/dd/yyyy",
                             "dd/MM/yyyy"),
              "between '01/02/2020 10:30' and 31/12/2020 or A=5");
    // Day 3 and month 12 are both valid months, so a swap would still make a date; converting
    // there and back shows one that happens in a single direction.
    for (const char* pattern : {"yyyy/mmm/dd", "yyyy-mmm-dd", "yyyyddmm"}) {
        const QString other = withDateFormat("> 03/12/2020", "dd/MM/yyyy", pattern);
        EXPECT_TRUE(other.startsWith("> 2020")) << pattern;
        EXPECT_EQ(withDateFormat(other, pattern, "dd/MM/yyyy"), "> 03/12/2020");
    }
}

// Company 0 means no restriction, and then the leading AND of the criteria must go, or it would
// follow WHERE directly. A statement with its own WHERE gets the company after it, and before the
// order by.
TEST(BaseStatement, PutsTheCompanyBeforeTheCriteria) {
    const BaseStatement aliased("SELECT * FROM NM_ZELVO  PR\n");
    EXPECT_EQ(aliased.restricted(5, " AND 1=0"),
              "SELECT * FROM NM_ZELVO  PR WHERE PR.COD_EMPR = 5 AND 1=0");
    EXPECT_EQ(aliased.restricted(0, " AND 1=0"), "SELECT * FROM NM_ZELVO  PR WHERE 1=0");
    EXPECT_EQ(BaseStatement("SELECT * FROM T WHERE A = 1").restricted(5, " order by A"),
              "SELECT * FROM T WHERE A = 1 AND COD_EMPR = 5 order by A");
}

TEST(BaseStatement, NamesColumnsAsTheSelectListDoes) {
    const BaseStatement two("select distinct a.cod_empl, b.nro_cont, b.x AS y from e a, c b");
    EXPECT_EQ(two.columnOf("COD_EMPL"), "a.cod_empl");
    EXPECT_EQ(two.columnOf("NRO_CONT"), "b.nro_cont");
    EXPECT_EQ(two.columnOf("Y"), "y");
    EXPECT_EQ(BaseStatement("SELECT A FROM T").columnOf("A"), "A");
}

// The filters are set by position, so the numbers must match the column order: contract 1, 3 and
// 19 are COD_CCOS, COD_AREA and FEC_INGR. The * becomes PR.* to keep the joined tables' columns
// out of the result, and the where of the criteria becomes AND.
TEST(BaseStatement, JoinsContractAndEmployeeByCompany) {
    PersonnelFilters filters;
    filters.FStValorIndicador = "IA";
    filters.contract.columns[1].lStValoCampo = "10";
    filters.contract.columns[3].lStValoCampo = "> 3";
    filters.contract.columns[19].lStValoCampo = "01/01/2020";
    filters.employee.columns[1].lStValoCampo = "O'N%";
    EXPECT_EQ(BaseStatement("SELECT * FROM NM_ZELVO PR").joined(0, filters, true, " where  (A=1)"),
              "SELECT PR.* FROM NM_ZELVO PR, NM_CONTR, BI_EMPLE"
              " WHERE PR.COD_EMPR = NM_CONTR.COD_EMPR AND PR.COD_EMPL = NM_CONTR.COD_EMPL"
              " AND PR.NRO_CONT = NM_CONTR.NRO_CONT AND (NM_CONTR.COD_CCOS=10)"
              " AND (NM_CONTR.COD_AREA > 3) AND (NM_CONTR.FEC_INGR='01/01/2020')"
              " AND NM_CONTR.IND_ACTI in ('A','I')"
              " AND PR.COD_EMPR = BI_EMPLE.COD_EMPR AND PR.COD_EMPL = BI_EMPLE.COD_EMPL"
              " AND (UPPER (BI_EMPLE.APE_EMPL) LIKE UPPER ('O''N%')) AND  (A=1)");
}

// The value holds AND both inside FERNANDO and as a word between quotes, and neither may split it.
// UPPER is stripped, the doubled quote becomes one, and names come back in upper case.
TEST(HostFilter, SplitsOnlyAtTheWordAndOutsideQuotes) {
    QStringList terms;
    for (const auto& [name, value] : HallarVariyValor(
             " AND UPPER(pr.nom_empl) = UPPER('FERNANDO AND O''NEIL (H)') and PR.COD_EMPL =  -7.5"))
        terms << name + '|' + value;
    EXPECT_EQ(terms, (QStringList{"PR.NOM_EMPL|FERNANDO AND O'NEIL (H)", "PR.COD_EMPL|-7.5"}));
}

}  // namespace
}  // namespace pelvar
