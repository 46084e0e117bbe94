/*
 * Checks the conversions between ISO date text, Qt dates and OLE day counts, where the whole part
 * counts days and the fraction is the time of day. isoToOle comes as a QString overload and as a
 * byte pointer with a length, and both are held to the same cases. One test walks every day of
 * years 1 to 9999, and another walks every day from 1985 to 2019 against the local zone.
 */
#include "db/DateTime.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <cstdio>
#include <cstring>
#include <limits>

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
        // A sentinel, so a parsed date is seen to overwrite it; for non-dates the value is not
        // checked.
        double ole = -12345;
        const QByteArray bytes(c.text);
        EXPECT_EQ(isoToOle(QString::fromLatin1(bytes), ole), c.isDate) << c.text;
        if (c.isDate)
            EXPECT_DOUBLE_EQ(ole, c.ole) << c.text;
        ole = -12345;
        EXPECT_EQ(isoToOle(bytes.constData(), bytes.size(), ole), c.isDate) << c.text << " (bytes)";
    }
}

TEST(DateTime, EveryCalendarDayFromYearOneToYear9999ReadsAsItsDayCount)
{
    // About 3.65 million days; ASSERT stops at the first failing day instead of reporting each
    // one.
    for (QDate d(1, 1, 1); d.year() <= 9999; d = d.addDays(1)) {
        int year = 0, month = 0, day = 0;
        d.getDate(&year, &month, &day);
        // Ten characters and the terminator; the length passed is 10.
        char text[11];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        double ole = 0;
        ASSERT_TRUE(isoToOle(text, 10, ole)) << text;
        ASSERT_EQ(ole, toOleDate(d)) << text;
    }
}

TEST(DateTime, DaysTheCalendarLacksAreNoDate)
{
    // Year 0, 29 February in common years, including 1900 and 2100, which are divisible by 100 but
    // not by 400, and months or days out of range.
    for (const char* text : {"0000-01-01", "2023-02-29", "1900-02-29", "2100-02-29", "2024-04-31", "2024-13-01",
                             "2024-00-10", "2024-01-00", "2024-01-32", "2024-12-32"}) {
        double ole = -12345;
        EXPECT_FALSE(isoToOle(text, qsizetype(strlen(text)), ole)) << text;
    }
    // 2000 and 1600 are divisible by 400 and so are leap years.
    for (const char* text : {"2000-02-29", "2024-02-29", "1600-02-29", "2024-12-31"}) {
        double ole = 0;
        EXPECT_TRUE(isoToOle(text, qsizetype(strlen(text)), ole)) << text;
    }
}

TEST(DateTime, DayCountsOutsideTheOleRangeAreNoDate)
{
    // -657434 is 01/01/0100 and 2958465 is 31/12/9999, as checked below, so the first two values
    // lie one day outside each end; the rest are far outside or NaN.
    for (double ole : {-657435.0, 2958466.0, 3e24, -3e24, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(kobri::db::fromOleDate(ole).isValid()) << ole;
        EXPECT_EQ(kobri::db::formatDateTime(ole), QString()) << ole;
    }
    EXPECT_EQ(kobri::db::formatShortDate(2958465), QStringLiteral("31/12/9999"));
    EXPECT_EQ(kobri::db::formatShortDate(-657434), QStringLiteral("01/01/0100"));
}

// The suite runs in Brazil's zone, whose clocks went forward at midnight on summer-time days until 2019: on
// 04/11/2018 the local clock had no 00:00. A stored date is a calendar day with no zone, so no rule of the local
// clock may move or void it.
TEST(DateTime, EveryDayKeepsItsDateAndTimeWhereverTheLocalClockSkippedMidnight)
{
    for (QDate d(1985, 1, 1); d.year() < 2020; d = d.addDays(1)) {
        const double ole = toOleDate(d);
        const QString day = d.toString(QStringLiteral("dd/MM/yyyy"));
        const QString iso = d.toString(QStringLiteral("yyyy-MM-dd"));
        SCOPED_TRACE(iso.toStdString());
        ASSERT_EQ(kobri::db::formatShortDate(ole), day);
        ASSERT_EQ(kobri::db::formatDateTime(ole), day);
        // Fractions 0.75, 0.5 and 0.25 of a day are 18:00, 12:00 and 06:00.
        ASSERT_EQ(kobri::db::formatDateTime(ole + 0.75), day + QStringLiteral(" 18:00:00"));
        ASSERT_EQ(kobri::db::oleToIso(ole, true), iso);
        ASSERT_EQ(kobri::db::oleToIso(ole + 0.5), iso + QStringLiteral(" 12:00:00"));
        const QDateTime back = kobri::db::fromOleDate(ole + 0.25);
        ASSERT_EQ(back.date(), d);
        ASSERT_EQ(back.time(), QTime(6, 0));
        // The round trip through QDateTime must give back exactly the same count.
        ASSERT_EQ(toOleDate(back), ole + 0.25);
    }
}
