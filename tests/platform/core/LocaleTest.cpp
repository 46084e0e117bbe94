// The suite runs as Brazilian users run the host: in pt_BR, where the C library writes 1234,50, and in Brazil's time
// zone. Each is set for every test (tests/CMakeLists.txt) and provided by scripts/deps.
#include "core/CNumericLocale.h"

#include <QDateTime>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

std::string printed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

TEST(Environment, TheTestsRunInBrazilsLocaleAndZone)
{
    EXPECT_EQ(printed(1234.5), "1234,50") << "the locale pt_BR.UTF-8 is missing";
    EXPECT_EQ(QDateTime(QDate(2018, 1, 15), QTime(12, 0)).offsetFromUtc(), -2 * 3600) << "summer time of 2018";
    EXPECT_EQ(QDateTime(QDate(2018, 7, 15), QTime(12, 0)).offsetFromUtc(), -3 * 3600);
}

TEST(CNumericLocale, WritesNumbersWithAPointOnItsOwnThreadWhileItLives)
{
    std::string elsewhere;
    {
        const kobri::CNumericLocale numbers;
        EXPECT_EQ(printed(1234.5), "1234.50");
        std::thread([&] { elsewhere = printed(1234.5); }).join();
    }
    EXPECT_EQ(elsewhere, "1234,50") << "another thread keeps the user's locale";
    EXPECT_EQ(printed(1234.5), "1234,50");
}
