/*
 * Checks NumberText for the Brazilian Portuguese and US English locales: parse() keeps the digits,
 * a leading minus and the first decimal separator, editForm() writes fixed decimals without
 * grouping, and displayForm() adds grouping only when asked.
 */
#include "forms/NumberText.h"

#include <gtest/gtest.h>

using kobri::forms::NumberText;

namespace
{

struct ParseCase {
    const char* text;
    double value;
};

TEST(NumberText, ParsesDigitsAndTheFirstSeparatorOnly)
{
    // "1,2,3" gives 1.23, because later commas are dropped and their digits joined; a minus counts
    // only as the first character, so "5-" is 5 and "x-3" is 3; points are grouping, so
    // "1.000.000" is a million.
    const ParseCase cases[] = {
        {"", 0},           {"1.234,56", 1234.56},  {"abc", 0},      {"-", 0},      {"5-", 5},
        {"-12,50", -12.5}, {"-0,00", 0},           {"1,2,3", 1.23}, {" 7 ", 7},    {"x-3", 3},
        {",5", 0.5},       {"1.000.000", 1000000}, {"-,", 0},       {"00012", 12}, {"9999999999999", 9999999999999},
    };
    const NumberText numbers(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const ParseCase& c : cases)
        EXPECT_DOUBLE_EQ(numbers.parse(QString::fromUtf8(c.text)), c.value) << c.text;
}

struct FormCase {
    double value;
    int decimals;
    const char* edit;
    const char* display;
};

TEST(NumberText, WritesEditAndDisplayForms)
{
    // Values are rounded to the given decimals: -1234.567 becomes "-1234,57", and -0.001 rounds to
    // a zero written without a sign.
    const FormCase cases[] = {
        {1234.5, 2, "1234,50", "1.234,50"},
        {1234567.8, 2, "1234567,80", "1.234.567,80"},
        {-1234.567, 2, "-1234,57", "-1.234,57"},
        {1234.4, 0, "1234", "1.234"},
        {0, 2, "0,00", "0,00"},
        {-0.001, 2, "0,00", "0,00"},
        {0.125, 3, "0,125", "0,125"},
        {999, 0, "999", "999"},
    };
    const NumberText numbers(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const FormCase& c : cases) {
        EXPECT_EQ(numbers.editForm(c.value, c.decimals), QString::fromUtf8(c.edit)) << c.value;
        EXPECT_EQ(numbers.displayForm(c.value, c.decimals, true), QString::fromUtf8(c.display)) << c.value;
        EXPECT_EQ(numbers.displayForm(c.value, c.decimals, false), QString::fromUtf8(c.edit)) << c.value;
    }
}

TEST(NumberText, FollowsTheSeparatorsOfTheLocale)
{
    const NumberText numbers(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(numbers.parse(QStringLiteral("1,234.56")), 1234.56);
    EXPECT_EQ(numbers.displayForm(1234.5, 2, true), QStringLiteral("1,234.50"));
}

} // namespace
