/*
 * Checks that isoToOle reads text as a date only when it has the strict form yyyy-MM-dd,
 * optionally followed by hh:mm:ss, with digits in every digit place and a real calendar day. It
 * also checks that the QString overload and the byte-buffer overload agree on every case. Noon
 * adds 0.5 to the day's value because the time is a fraction of a day.
 */
#include "db/DateTime.h"

#include <gtest/gtest.h>

using kobri::db::isoToOle;
using kobri::db::toOleDate;

TEST(DateTime, IsoTextReadsOnlyWhenEveryDigitIsADigit)
{
    const struct {
        const char* text;
        bool isDate;
        double ole;
    } cases[] = {
        {"2024-03-05", true, toOleDate(QDate(2024, 3, 5))},
        {"2024-03-05 12:00:00", true, toOleDate(QDate(2024, 3, 5)) + 0.5},
        {"0001-01-01", true, toOleDate(QDate(1, 1, 1))},
        {"ABCD-01-01", false, 0},
        {"-001-01-01", false, 0},
        {"20x4-01-01", false, 0},
        {"2024-0x-01", false, 0},
        {"2024-01-0x", false, 0},
        {"2024-02-30", false, 0},
        {"2024-01-01 1x:00:00", false, 0},
        {"2024/01/01", false, 0},
    };
    for (const auto& c : cases) {
        // Preset to a value no case produces, so a successful call that leaves ole untouched fails
        // the EXPECT_DOUBLE_EQ.
        double ole = -12345;
        const QByteArray bytes(c.text);
        EXPECT_EQ(isoToOle(QString::fromLatin1(bytes), ole), c.isDate) << c.text;
        if (c.isDate)
            EXPECT_DOUBLE_EQ(ole, c.ole) << c.text;
        ole = -12345;
        EXPECT_EQ(isoToOle(bytes.constData(), bytes.size(), ole), c.isDate) << c.text << " (bytes)";
    }
}
