// The SQL functions SqlFunctions::install() registers, checked through SQL as the statements use them.
#include "SqliteFixture.h"

#include "db/DbError.h"

#include <gtest/gtest.h>

namespace kobri::db::dialect::test
{
namespace
{

// Builds "select <expression> from dual", runs it through the fixture (which translates the Oracle
// text for SQLite first) and returns the first cell of the first row as text, so a call expects at
// least one row back.
QString value(SqliteFixture& db, const QString& expression)
{
    const Rows rows = db.run(u"select "_qs + expression + u" from dual"_qs);
    return rows.values.at(0).at(0);
}

TEST(DialectFunctions, DateMasks)
{
    SqliteFixture db;
    // Each case pairs an expression with its expected text. Day and month names come out in
    // Portuguese unless NLS_DATE_LANGUAGE asks for English. The fm prefix drops padding, so day 05
    // prints as "5". RR reads "24" as 2024. to_char with no mask prints DD/MM/YYYY, while a bare
    // trunc result shows as "YYYY-MM-DD HH:MM:SS" text.
    const std::pair<const char*, const char*> cases[] = {
        {"to_char(to_date('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS')",
         "05/03/2024 14:07:09"},
        {"to_char(to_date('05/03/2024 02:07 PM', 'DD/MM/YYYY HH:MI AM'), 'HH24:MI')", "14:07"},
        {"to_char(to_date('5/3/24', 'DD/MM/RR'), 'YYYY-MM-DD')", "2024-03-05"},
        {"to_char(to_date('05-MAR-2024', 'DD-MON-YYYY'), 'fmDD \"de\" month \"de\" YYYY')", "5 de março de 2024"},
        {"to_char(to_date('05/03/2024', 'DD/MM/YYYY'), 'fmDay, DY')", "Terça-feira, TER"},
        {"to_char(to_date('05/03/2024', 'DD/MM/YYYY'), 'fmMonth', 'NLS_DATE_LANGUAGE = ENGLISH')", "March"},
        {"to_char(to_date('2024-02-29 10:00:00', 'DD/MM/RRRR'))", "29/02/2024"},
        {"trunc(to_date('17/08/2024 10:30', 'DD/MM/YYYY HH24:MI'), 'MM')", "2024-08-01 00:00:00"},
        {"trunc(to_date('17/08/2024 10:30', 'DD/MM/YYYY HH24:MI'), 'YYYY')", "2024-01-01 00:00:00"},
    };
    // Streaming the expression names the failing case, since one test covers every mask.
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(value(db, QString::fromUtf8(expression)), QString::fromUtf8(expected)) << expression;
}

TEST(DialectFunctions, InvalidDatesRaiseOracleErrors)
{
    SqliteFixture db;
    // Each case must raise a DbError whose message contains the given Oracle error code.
    const std::pair<const char*, const char*> cases[] = {
        {"to_date('31/02/2024', 'DD/MM/YYYY')", "ORA-01847"},
        {"to_date('05/13/2024', 'DD/MM/YYYY')", "ORA-01843"},
        {"to_date('05/03/2024 extra', 'DD/MM/YYYY')", "ORA-01830"},
        {"to_date('xx/03/2024', 'DD/MM/YYYY')", "ORA-01858"},
        {"to_char(to_date('05/03/2024', 'DD/MM/YYYY'), 'QQ')", "ORA-01821"},
        {"to_char(5, '9X9')", "ORA-01481"},
        {"trunc('abc')", "ORA-01722"},
    };
    for (const auto& [expression, error] : cases) {
        try {
            const QString v = value(db, QString::fromUtf8(expression));
            // ADD_FAILURE records the failure but keeps looping, so one accepted case does not
            // hide the rest.
            ADD_FAILURE() << expression << " gave " << v.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(error)))
                << expression << ": " << e.message().toStdString();
        }
    }
}

TEST(DialectFunctions, NumberMasks)
{
    SqliteFixture db;
    // A leading blank holds the sign column: -0.5 with '990.99' gives "  -0.50", seven characters
    // for a six-character mask. A value too wide for the mask gives all '#' (100 needs three
    // digits and '09' has two). 12.5 with '9,999' rounds to 13. With FM, G and D print as '.' and
    // ','. Without a mask the number is written in full, with no leading zero before the point
    // (".25").
    const std::pair<const char*, const char*> cases[] = {
        {"to_char(99, '09')", " 99"},
        {"to_char(100, '09')", "###"},
        {"to_char(-123, '09')", "###"},
        {"to_char(5102, '9999')", " 5102"},
        {"to_char(0.5, '9999.9')", "     .5"},
        {"to_char(-0.5, '990.99')", "  -0.50"},
        {"to_char(1234567.891, '9,999,999.99')", " 1,234,567.89"},
        {"to_char(12.5, '9,999')", "    13"},
        {"to_char(1234.5, 'FM999G990D00')", "1.234,50"},
        {"to_char(5, 'FM999.99')", "5."},
        {"to_char(123456, '000000')", " 123456"},
        {"to_char(6.5)", "6.5"},
        {"to_char(0.25)", ".25"},
        {"to_char(1e20)", "100000000000000000000"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(value(db, QString::fromUtf8(expression)), QString::fromUtf8(expected)) << expression;
}

TEST(DialectFunctions, InitcapStartsEveryWord)
{
    SqliteFixture db;
    // Accented capitals are lowered too, and a letter after '-' starts a new word.
    EXPECT_EQ(value(db, u"initcap('SÃO JOSÉ dos pinhais-pr')"_qs), u"São José Dos Pinhais-Pr"_qs);
    // 'MONTH' pads the name to nine characters, and initcap keeps that trailing padding.
    EXPECT_EQ(value(db, u"initcap(to_char(to_date('01/01/2024', 'DD/MM/YYYY'), 'MONTH'))"_qs), u"Janeiro  "_qs);
}

} // namespace
} // namespace kobri::db::dialect::test
