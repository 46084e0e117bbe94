/*
 * Checks how DisplayFormat turns numbers and dates into text from a pattern. By default the
 * thousands separator is '.' and the decimal separator is ','. Rounding goes half away from zero
 * on the decimal value as written, so 1.005 gives "1,01" and -2.5 gives "-3", even though the
 * binary double for 1.005 lies just below it. A pattern may hold up to three ';' sections
 * (positive, negative, zero), and the zero section is chosen after rounding. Dates are day counts
 * from 30/12/1899, with the fraction giving the time of day. excelFormat rewrites a pattern into
 * spreadsheet syntax.
 */
#include "format/DisplayFormat.h"

#include <QDate>
#include <gtest/gtest.h>
#include <limits>

using kobri::db::FieldType;
using kobri::format::DisplayFormat;

namespace
{

// One table row: the pattern, the input value, and the exact text expected from formatNumber.
struct NumberCase {
    const char* pattern;
    double value;
    const char* expected;
};

const NumberCase numberCases[] = {
    {"#,###,###,##0.00", 1234567.891, "1.234.567,89"},
    {"#,###,###,##0.00", 0, "0,00"},
    {"#,###,###,##0.00", -1234.5, "-1.234,50"},
    {"#,###,###,##0.00", 0.005, "0,01"},
    {"#,###,###,##0.00", -0.004, "0,00"},
    {"#,###,###,##0.00", 123456789012.345, "123.456.789.012,35"},
    {"#,###,###,##0.000", 1234.5678, "1.234,568"},
    {"#,###,###,##0.000", 0.0625, "0,063"},
    {"###,###,##0.00", 999999999.999, "1.000.000.000,00"},
    {"##,###,##0.00", 0.1 + 0.2, "0,30"},
    {"0.00", 1.005, "1,01"},
    {"0.00", 2.675, "2,68"},
    {"0.00", -1.125, "-1,13"},
    {"0.00", 1e-10, "0,00"},
    {"0.0", 0.05, "0,1"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"0", 0.4, "0"},
    {"000000", 42, "000042"},
    {"000000", 1234567, "1234567"},
    {" ,0.00%;- ,0.00%", 12.345, " 12,35%"},
    {" ,0.00%;- ,0.00%", -7.5, "- 7,50%"},
    {" ,0.00%;- ,0.00%", 1234.5, " 1.234,50%"},
    {" ,0.00%;- ,0.00%", 0, " 0,00%"},
    {"Total:,0", 3, "Total:3"},
    {"Total:,0", 1234567, "Total:1.234.567"},
    {"Total:,0", 0, "Total:0"},
    {"#.##", 0.5, ",5"},
    {"#.##", 3, "3"},
    {"'R$ '#,##0.00", 1234.5, "R$ 1.234,50"},
    {"0.00;(0.00);zero", -3, "(3,00)"},
    {"0.00;(0.00);zero", 0.001, "zero"},
    {"0.00;;zero", -3, "-3,00"},
    {"", 1234.5, "1234,5"},
    {"", -0.1, "-0,1"},
};

} // namespace

// The streamed pattern and value name the failing row, because one test covers the whole table.
TEST(DisplayFormat, FormatsNumbersLikeTheGrids)
{
    for (const NumberCase& c : numberCases) {
        const DisplayFormat format(QString::fromUtf8(c.pattern));
        EXPECT_EQ(format.formatNumber(c.value), QString::fromUtf8(c.expected))
            << "pattern \"" << c.pattern << "\" value " << c.value;
    }
}

// 0.5 prints as " 0,50%", not 50. The -0.004 case rounds to zero and so takes the positive
// section.
TEST(DisplayFormat, PercentSignIsALiteralAndDoesNotScale)
{
    const DisplayFormat format(QStringLiteral(" ,0.00%;- ,0.00%"));
    EXPECT_EQ(format.formatNumber(0.5), QStringLiteral(" 0,50%"));
    EXPECT_EQ(format.formatNumber(-0.004), QStringLiteral(" 0,00%"));
}

// Going by the expected text, the first separator is the decimal point and the second is the
// thousands mark.
TEST(DisplayFormat, TakesSeparatorsAsGiven)
{
    const DisplayFormat format(QStringLiteral("#,##0.00"), {QLatin1Char('.'), QLatin1Char(',')});
    EXPECT_EQ(format.formatNumber(1234567.5), QStringLiteral("1,234,567.50"));
}

TEST(DisplayFormat, FormatsDates)
{
    // Days from the OLE epoch of 30/12/1899 to 5 March 2024; the dates are whole days, so the
    // count has no fraction.
    const double day = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 5));
    // 14:30 is 870 minutes, and 870 / 1440 = 0.6041666… of a day, added to the same date.
    const double afternoon = day + (14 * 60 + 30) / 1440.0;
    // Both "nn" and "mm" right after "hh" mean minutes. "mmmm" gives the Portuguese month name. A
    // value of 0 or a negative value shows nothing. An empty pattern falls back to dd/mm/yyyy.
    struct {
        const char* pattern;
        double value;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", day, "05/03/2024"},
        {"d/m/yy", day, "5/3/24"},
        {"dd/mm/yyyy hh:nn", afternoon, "05/03/2024 14:30"},
        {"hh:mm", afternoon, "14:30"},
        {"mmmm 'de' yyyy", day, "março de 2024"},
        {"dd/mm/yyyy", 0, ""},
        {"", day, "05/03/2024"},
        {"", -1, ""},
        // the last day an OLE date can hold; past it there is no date, however large the number
        {"dd/mm/yyyy", 2958465, "31/12/9999"},
        {"dd/mm/yyyy", 2958466, ""},
        {"dd/mm/yyyy", 1e19, ""},
        {"dd/mm/yyyy", std::numeric_limits<double>::infinity(), ""},
        {"", 3e24, ""},
    };
    for (const auto& c : cases) {
        const DisplayFormat format(QString::fromUtf8(c.pattern));
        EXPECT_EQ(format.formatValue(c.value, FieldType::DateTime), QString::fromUtf8(c.expected)) << c.pattern;
    }
}

// A null variant gives an empty string, whatever the pattern. An integer field still uses the
// number pattern, while text passes through unchanged. A default-constructed format prints the
// integer without grouping.
TEST(DisplayFormat, ValuesByFieldType)
{
    const DisplayFormat money(QStringLiteral("#,##0.00"));
    EXPECT_EQ(money.formatValue(QVariant(), FieldType::Float), QString());
    EXPECT_EQ(money.formatValue(QVariant(qlonglong(1500)), FieldType::Integer), QStringLiteral("1.500,00"));
    EXPECT_EQ(money.formatValue(QStringLiteral("ABC"), FieldType::Text), QStringLiteral("ABC"));
    EXPECT_EQ(DisplayFormat().formatValue(QVariant(qlonglong(1500)), FieldType::Integer), QStringLiteral("1500"));
}

// The repeated group commas collapse into one (#,########0.00). Literal text is wrapped in double
// quotes, and "nn" becomes "mm". An empty DateTime pattern becomes dd/mm/yyyy, while an empty
// Float pattern stays empty.
TEST(DisplayFormat, TranslatesToSpreadsheetFormats)
{
    struct {
        const char* pattern;
        FieldType type;
        const char* expected;
    } cases[] = {
        {"#,###,###,##0.00", FieldType::Float, "#,########0.00"},
        {" ,0.00%;- ,0.00%", FieldType::Float, "\" \"#,0.00\"%\";\"- \"#,0.00\"%\""},
        {"Total:,0", FieldType::Integer, "\"Total:\"#,0"},
        {"000000", FieldType::Integer, "000000"},
        {"0.0#", FieldType::Float, "0.0#"},
        {"", FieldType::Float, ""},
        {"dd/mm/yyyy", FieldType::DateTime, "dd/mm/yyyy"},
        {"dd/mm/yyyy hh:nn", FieldType::DateTime, "dd/mm/yyyy hh:mm"},
        {"", FieldType::DateTime, "dd/mm/yyyy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayFormat(QString::fromUtf8(c.pattern)).excelFormat(c.type), QString::fromUtf8(c.expected))
            << c.pattern;
}
