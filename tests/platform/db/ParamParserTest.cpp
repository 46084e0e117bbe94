/*
 * Checks parseParams on Oracle text with :name parameters. It yields the distinct names in
 * first-seen order, the name index of each occurrence, a numbered text with ?N, and a positional
 * text with one ? per occurrence.
 */
#include "db/ParamParser.h"

#include <gtest/gtest.h>

using kobri::db::parseParams;

TEST(ParamParser, FindsNamesOutsideLiteralsAndComments)
{
    struct Case {
        const char* text;
        QStringList names;
        std::vector<int> occurrences;
        const char* numbered;
    };
    // :A reuses the earlier :a, ignoring case, so the names keep the first spelling and both
    // become ?1. Colons inside literals, quoted names and comments are left alone, as are := and
    // ::, and :1 is a name.
    const Case cases[] = {
        {"select :a, :B from t where x = :A", {"a", "B"}, {0, 1, 0}, "select ?1, ?2 from t where x = ?1"},
        {"select ':a' from t", {}, {}, "select ':a' from t"},
        {"select \"x:a\" from t -- :b\n where y = :c", {"c"}, {0}, "select \"x:a\" from t -- :b\n where y = ?1"},
        {"/* :a */ select :x1_y from dual", {"x1_y"}, {0}, "/* :a */ select ?1 from dual"},
        {"select kobri.pkg_erro.mensagem_erro(:1) m from dual", {"1"}, {0},
         "select kobri.pkg_erro.mensagem_erro(?1) m from dual"},
        {"begin x := 1; y::int; end;", {}, {}, "begin x := 1; y::int; end;"},
        {"select 'it''s :a' || :b from dual", {"b"}, {0}, "select 'it''s :a' || ?1 from dual"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseParams(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.names, c.names) << c.text;
        EXPECT_EQ(parsed.occurrences, c.occurrences) << c.text;
        EXPECT_EQ(parsed.numbered, QString::fromUtf8(c.numbered)) << c.text;
    }
}

TEST(ParamParser, PositionalFormBindsEachOccurrence)
{
    const auto parsed = parseParams(QStringLiteral("select * from t where a = :v or b = :v"));
    EXPECT_EQ(parsed.positional, QStringLiteral("select * from t where a = ? or b = ?"));
    EXPECT_EQ(parsed.occurrences, (std::vector<int>{0, 0}));
}
