/*
 * Checks how TitleOrdering rewrites a statement's ordering when a column title is clicked. Each
 * case joins its lines with joined, toggles one field and compares the whole statement. The second
 * test feeds each result back in to show that directions alternate and that the filter is never
 * duplicated.
 */
#include "forms/TitleOrdering.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using kobri::forms::TitleOrdering;

namespace
{

// The lines become the statement, field is the clicked column, and expected is the whole rewritten
// statement.
struct ToggleCase {
    const char* name;
    QStringList lines;
    const char* field;
    const char* expected;
};

TEST(TitleOrdering, SplitsTheStatementAtWhereAndOrderBy)
{
    // The cases show that the existing ORDER BY is dropped, the WHERE part is kept as a trimmed
    // "where" clause, and a quoted "order by" with a direction marker comment is appended. A
    // marked ASC on the same field becomes DESC, and an unmarked ORDER BY on exactly the quoted
    // column is only removed. A quote inside a field name is doubled.
    const ToggleCase cases[] = {
        {"neither", {"SELECT A, B FROM T"}, "B", "SELECT A, B FROM T\r\n order by \"B\" ASC /* ORDER ASC */"},
        {"where only",
         {"SELECT A FROM T", "WHERE  A LIKE :WordSearch  "},
         "A",
         "SELECT A FROM T\r\n where A LIKE :WordSearch order by \"A\" ASC /* ORDER ASC */"},
        {"order by only", {"SELECT A FROM T ORDER BY 1"}, "A", "SELECT A FROM T  order by \"A\" ASC /* ORDER ASC */"},
        {"both",
         {"select a from t where a > 1 order by b"},
         "A",
         "select a from t  where a > 1 order by \"A\" ASC /* ORDER ASC */"},
        {"ascending becomes descending",
         {"SELECT A FROM T order by \"A\" ASC /* ORDER ASC */"},
         "A",
         "SELECT A FROM T  order by \"A\" DESC /* ORDER DESC */"},
        {"ascending on another column",
         {"SELECT A FROM T order by \"A\" ASC /* ORDER ASC */"},
         "B",
         "SELECT A FROM T  order by \"B\" ASC /* ORDER ASC */"},
        {"ordered by exactly the quoted column loses its ordering",
         {"SELECT A FROM T ORDER BY \"A\""},
         "A",
         "SELECT A FROM T "},
        {"quote doubled", {"SELECT 1 FROM T"}, "X\"Y", "SELECT 1 FROM T\r\n order by \"X\"\"Y\" ASC /* ORDER ASC */"},
    };
    for (const ToggleCase& c : cases) {
        const QString statement = TitleOrdering::joined(c.lines);
        EXPECT_EQ(TitleOrdering::toggled(statement, QString::fromUtf8(c.field)), QString::fromUtf8(c.expected))
            << c.name;
    }
}

TEST(TitleOrdering, ClicksOnTheSameColumnAlternate)
{
    QStringList lines{"SELECT A FROM T", "WHERE A = 1"};
    QStringList directions;
    for (int click = 0; click < 3; ++click) {
        // Each click works on the previous result, passed back as a single line.
        const QString statement = TitleOrdering::toggled(TitleOrdering::joined(lines), QStringLiteral("A"));
        lines = QStringList{statement};
        directions << (statement.contains(QStringLiteral(" DESC ")) ? "DESC" : "ASC");
        // A repeated rewrite must not duplicate the "where" clause.
        EXPECT_EQ(statement.count(QStringLiteral("where")), 1);
    }
    EXPECT_EQ(directions, (QStringList{"ASC", "DESC", "ASC"}));
}

} // namespace
