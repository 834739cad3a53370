/*
 * Checks the SQL helpers that split a statement into clauses, find tables and aliases, rewrite
 * columns and judge a single condition. They work on text alone, so the cases put key words into
 * literals, names, comments and subqueries, where they must not count.
 */
#include "platform/sql/clauses.h"
#include "support/testing.h"

namespace pelvar::sql {
namespace {

// The from that counts is neither the subquery's nor the end of A_FROM. Of the clauses, grouping
// keeps its own key words.
TEST(Clauses, IgnoreKeyWordsInLiteralsNamesAndSubqueries) {
    const Select select = Select::parse(
        "select (SELECT 1 FROM T WHERE X) A_FROM from NM_ZELVO PR\r\n"
        "where N = 'O''NEIL ORDER BY' /* order by */ group by A order  by PR.A");
    EXPECT_EQ(select.columns, "(SELECT 1 FROM T WHERE X) A_FROM");
    EXPECT_EQ(select.from, "NM_ZELVO PR");
    EXPECT_EQ(select.where, "N = 'O''NEIL ORDER BY' /* order by */");
    EXPECT_EQ(select.grouping, "group by A");
    EXPECT_EQ(select.orderBy, "PR.A");
}

TEST(Clauses, FindAliasesInListsAndJoins) {
    const QString statement =
        "SELECT * FROM A, NM_ZELVO  PR LEFT JOIN B ON B.X IN (1, 2) JOIN C AS CC ON 1=1 WHERE 1=0";
    EXPECT_EQ(aliasOf(statement, "nm_zelvo"), "PR");
    EXPECT_EQ(aliasOf(statement, "B"), "");
    EXPECT_EQ(aliasOf(statement, "C"), "CC");
    // The four are A, NM_ZELVO, B and C; the comma inside IN (1, 2) starts no fifth.
    EXPECT_EQ(tablesOf(Select::parse(statement).from).size(), 4u);
}

TEST(Clauses, RewritingLeavesLiteralsAlone) {
    EXPECT_EQ(withoutQualifier("pr.A = 'PR.x' AND EMPR.B = PR.C", "PR"),
              "A = 'PR.x' AND EMPR.B = C");
    EXPECT_EQ(upperCased("a = 'muñoz' and b = :p"), "A = 'muñoz' AND B = :P");
    EXPECT_EQ(parameterNames("a = :p and b = ':q' and c::text = :p"), QStringList({"p", "p"}));
    // The leading AND yields no empty piece, and the AND that belongs to BETWEEN does not split.
    EXPECT_EQ(splitAt("AND N = 'A AND B' and FERNANDO BETWEEN 1 AND 2 AND (x AND y)", u"AND"),
              QStringList({"N = 'A AND B'", "FERNANDO BETWEEN 1 AND 2", "(x AND y)"}));
}

TEST(Conditions, CannotLeaveTheirParentheses) {
    for (const char* good : {"> 5", "IN ('a;b', 'DROP')", "= 'O''NEIL' or CORDERO IS NULL"})
        EXPECT_TRUE(isSingleCondition(good)) << good;
    // Counting parentheses is not enough: "1) OR (1=1" balances, yet closes the outer pair first.
    for (const char* bad :
         {"", "1) OR (1=1", "(1", "(", "= 'a", "=1; x", "=1 --", "=1 /* */", "IN (select 1)",
          "= :p", "= [(] ) OR ( [)]", "= $$($$) OR ($$)$$", "= E'\\'(' ) OR ( ')\\''"})
        EXPECT_FALSE(isSingleCondition(bad)) << bad;
}

// X.a has a qualifier, :a is a parameter and c is not in the list, so they stay as written.
TEST(Sql, QualifiesOnlyBareColumnsOfTheOuterStatement) {
    EXPECT_EQ(
        withQualifier("a = 'a' AND X.a IN (SELECT a FROM t WHERE (b = 1)) AND UPPER(b) = :a OR c",
                      "T", {"A", "B"}),
        "T.a = 'a' AND X.a IN (SELECT a FROM t WHERE (b = 1)) AND UPPER(T.b) = :a OR c");
}

}  // namespace
}  // namespace pelvar::sql
