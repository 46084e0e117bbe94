#include "db/DateTime.h"

#include <cmath>

namespace kobri::db {

namespace {
constexpr QDate oleEpoch = QDate::fromJulianDay(2415019); // 30/12/1899
constexpr double secondsPerDay = 86400.0;

template <class Text> int digits(const Text& s, qsizetype from, qsizetype count)
{
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = char16_t(s[i]);
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

/// Days from 30/12/1899 to a calendar day of year 1 or later. A fetch reads a date in every row, so this is plain
/// arithmetic (days since 01/03/0000 in 400-year eras) rather than a trip through QDate.
constexpr qint64 oleDayOf(int year, int month, int day)
{
    const int marchYear = month <= 2 ? year - 1 : year;
    const int era = marchYear / 400;
    const int yearOfEra = marchYear - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr qint64 daysFromMarchYear0To30Dec1899 = 693899;
    return qint64(era) * 146097 + dayOfEra - daysFromMarchYear0To30Dec1899;
}
static_assert(oleDayOf(1899, 12, 30) == 0 && oleDayOf(1970, 1, 1) == 25569 && oleDayOf(2000, 2, 29) == 36585);

/// Parses "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" from any indexable sequence of characters.
template <class Text> bool parseIso(const Text& text, qsizetype size, double& ole)
{
    const auto at = [&](qsizetype i) { return char16_t(text[i]); };
    if ((size != 10 && size != 19) || at(4) != u'-' || at(7) != u'-')
        return false;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    if (year < 1 || !QDate::isValid(year, month, day)) // -1 marks a non-digit, which QDate takes as a year BC
        return false;
    int secs = 0;
    if (size == 19) {
        if (at(10) != u' ' || at(13) != u':' || at(16) != u':')
            return false;
        const int h = digits(text, 11, 2), m = digits(text, 14, 2), s = digits(text, 17, 2);
        if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
            return false;
        secs = h * 3600 + m * 60 + s;
    }
    ole = double(oleDayOf(year, month, day)) + secs / 86400.0;
    return true;
}
} // namespace

double toOleDate(const QDate& d)
{
    return double(oleEpoch.daysTo(d));
}

double toOleDate(const QDateTime& dt)
{
    return toOleDate(dt.date()) + dt.time().msecsSinceStartOfDay() / 1000.0 / secondsPerDay;
}

QDateTime fromOleDate(double ole)
{
    // The range of OLE Automation dates: 01/01/0100 to 31/12/9999.
    constexpr double firstOleDay = -657434;
    constexpr double firstDayPastOleDates = 2958466;
    if (!(ole >= firstOleDay && ole < firstDayPastOleDates))
        return {};
    const double days = std::floor(ole);
    const qint64 secs = std::llround((ole - days) * secondsPerDay);
    // A stored date-time is a reading of the calendar and clock with no zone. Held in local time, it would follow
    // the local clock's rules: where summer time began at midnight (Brazil until 2019), that day's 00:00 does not
    // exist and the date came out void.
    return QDateTime(oleEpoch.addDays(qint64(days)), QTime(0, 0), Qt::UTC).addSecs(secs);
}

QString oleToIso(double ole, bool dateOnly)
{
    const QDateTime dt = fromOleDate(ole);
    if (dateOnly && dt.time() == QTime(0, 0))
        return dt.toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool isoToOle(QStringView text, double& ole)
{
    const auto chars = [&](qsizetype i) { return text[i].unicode(); };
    struct View {
        decltype(chars)& f;
        char16_t operator[](qsizetype i) const { return f(i); }
    } view{chars};
    return parseIso(view, text.size(), ole);
}

bool isoToOle(const char* bytes, qsizetype length, double& ole)
{
    return parseIso(bytes, length, ole);
}

QString formatShortDate(double ole)
{
    return fromOleDate(ole).date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString formatDateTime(double ole)
{
    const QDateTime dt = fromOleDate(ole);
    if (dt.time() == QTime(0, 0))
        return dt.toString(QStringLiteral("dd/MM/yyyy"));
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

double parseShortDate(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? toOleDate(d) : 0.0;
}

} // namespace kobri::db
