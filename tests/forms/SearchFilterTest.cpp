/*
 * Checks two parts of building a search statement. One is how SearchFilter quotes a column and
 * sets the letter case of the column and of the typed value. The other is how a filter line is put
 * into statement lines that already carry the Where and OrderBy markers.
 */
#include "forms/SearchFilter.h"
#include "forms/StatementMarkers.h"

#include <gtest/gtest.h>

using kobri::forms::LetterCase;
using kobri::forms::SearchFilter;
using kobri::forms::StatementMarkers;

TEST(SearchFilter, ColumnExpressionAndValueFollowTheLetterCase)
{
    // Upper and Lower wrap the double-quoted column name in a function of that name, so the
    // comparison and the value are cased alike.
    EXPECT_EQ(SearchFilter::filterLine("NOME", LetterCase::Upper, "= :P"), "WHERE Upper(\"NOME\") = :P");
    EXPECT_EQ(SearchFilter::filterLine("NOME", LetterCase::Lower, "= :P"), "WHERE Lower(\"NOME\") = :P");
    // With Identical the column is left bare, and a double quote inside the name is doubled, so
    // A"B becomes "A""B".
    EXPECT_EQ(SearchFilter::filterLine("A\"B", LetterCase::Identical, "= :P"), "WHERE \"A\"\"B\" = :P");
    // Accented letters are cased too: Ação becomes AÇÃO and ação.
    EXPECT_EQ(SearchFilter::caseValue("Ação", LetterCase::Upper), "AÇÃO");
    EXPECT_EQ(SearchFilter::caseValue("Ação", LetterCase::Lower), "ação");
    EXPECT_EQ(SearchFilter::caseValue("Ação", LetterCase::Identical), "Ação");
}

TEST(SearchFilter, NewFilterReplacesTheOldOneAndKeepsTheOrdering)
{
    // The statement carries both markers with nothing yet between them.
    const QStringList wrapped{"SELECT * FROM (",  "x", ")", StatementMarkers::Where, StatementMarkers::OrderBy,
                              "ORDER BY \"NOME\""};
    // The first filter goes on the line right after the Where marker.
    const QStringList once = SearchFilter::withFilter(wrapped, "WHERE A");
    EXPECT_EQ(once, (QStringList{"SELECT * FROM (", "x", ")", StatementMarkers::Where, "WHERE A",
                                 StatementMarkers::OrderBy, "ORDER BY \"NOME\""}));
    // A second filter takes the place of the first rather than adding a line, and the ordering
    // after the OrderBy marker stays as it was.
    EXPECT_EQ(SearchFilter::withFilter(once, "WHERE B"),
              (QStringList{"SELECT * FROM (", "x", ")", StatementMarkers::Where, "WHERE B", StatementMarkers::OrderBy,
                           "ORDER BY \"NOME\""}));
}
