/*
 * Checks StatementMarkers::orderedBy, which gives back the statement lines with the ordering by
 * one column after the OrderBy marker. Where a statement has no usable markers, the Where and
 * OrderBy markers are appended before the ordering. Each case feeds every click the lines the
 * previous click returned, so repeated clicks are checked as well as single ones.
 */
#include "forms/StatementMarkers.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using kobri::forms::StatementMarkers;

namespace
{

// One statement, the columns clicked in turn, and the lines expected after the last click.
struct OrderCase {
    const char* name;
    QStringList lines;
    QStringList clicks;
    QStringList expected;
};

TEST(StatementMarkers, OrderingReplacesOnlyTheOrderBySection)
{
    const QString where = StatementMarkers::Where;
    const QString order = StatementMarkers::OrderBy;
    // A later click replaces the ordering, together with its continuation line such as "  ,
    // \"Y\"". A marker on the first line is not taken, so markers are added at the end. The
    // ordering goes after the later marker line, and an empty statement gives just the two markers
    // and the ordering.
    const OrderCase cases[] = {
        {"no markers", {"SELECT A, B", "FROM T"}, {"A"}, {"SELECT A, B", "FROM T", where, order, "ORDER BY \"A\""}},
        {"second click",
         {"SELECT A, B", "FROM T"},
         {"A", "B"},
         {"SELECT A, B", "FROM T", where, order, "ORDER BY \"B\""}},
        {"same column twice", {"SELECT A FROM T"}, {"A", "A"}, {"SELECT A FROM T", where, order, "ORDER BY \"A\""}},
        {"filter kept",
         {"SELECT A FROM T", where, "WHERE A = :A", order, "ORDER BY \"X\"", "  , \"Y\""},
         {"B"},
         {"SELECT A FROM T", where, "WHERE A = :A", order, "ORDER BY \"B\""}},
        {"marker on line 0 counts as none",
         {order, "SELECT A FROM T"},
         {"A"},
         {order, "SELECT A FROM T", where, order, "ORDER BY \"A\""}},
        {"last marker wins",
         {"SELECT A FROM T", "-- " + order, "WHERE 1 = 1", order, "ORDER BY 1"},
         {"A"},
         {"SELECT A FROM T", "-- " + order, "WHERE 1 = 1", order, "ORDER BY \"A\""}},
        {"quote doubled",
         {"SELECT 1 AS \"A\"\"B\" FROM T"},
         {"A\"B"},
         {"SELECT 1 AS \"A\"\"B\" FROM T", where, order, "ORDER BY \"A\"\"B\""}},
        {"empty statement", {}, {"A"}, {where, order, "ORDER BY \"A\""}},
    };
    for (const OrderCase& c : cases) {
        QStringList lines = c.lines;
        // The result is assigned back so that the next click works on the already ordered lines.
        for (const QString& field : c.clicks)
            lines = StatementMarkers::orderedBy(lines, field);
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

} // namespace
