/*
 * Formats dates by hand with snprintf into fixed-width text, and rounds money to two decimals.
 */
#include "SeedValues.h"

#include <cmath>
#include <cstdio>

namespace kobri::hostdb
{

namespace
{

QString format(const QDate& d, const QTime& t)
{
    // Nineteen characters plus the terminator fit in 24.
    char text[24];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(),
                                t.hour(), t.minute(), t.second());
    return QString::fromLatin1(text, n);
}

} // namespace

double SeedValues::cents(double value)
{
    // For example, 19.996 gives 1999.6, which rounds to 2000, so the result is 20.00.
    return std::round(value * 100) / 100;
}

QString SeedValues::timestamp(const QDateTime& t)
{
    return format(t.date(), t.time());
}

QString SeedValues::day(const QDate& d)
{
    return format(d, QTime(0, 0));
}

} // namespace kobri::hostdb
