/*
 * Compiles a date pattern of letter runs (d, m, y, h, n, s, z) and quoted literals into a token
 * list once, in the constructor. That list then renders an OLE date, days since 30 Dec 1899 with
 * the fraction as time of day, or is written out as an Excel number format. format and excelFormat
 * only read the tokens. Day and month names come from the default QLocale.
 */
#include "format/DateFormat.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace kobri::format
{

namespace
{

// Counts the characters from i that equal s[i] ignoring case, so "ddMM" at 0 gives 2. It is at
// least 1 because s[i] matches itself, and i must lie inside s.
int runLength(const QString& s, qsizetype i)
{
    const QChar c = s[i].toLower();
    qsizetype j = i;
    while (j < s.size() && s[j].toLower() == c)
        ++j;
    return int(j - i);
}

// Pads to at least two digits: 7 gives "07", while 123 stays "123".
QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

} // namespace

DateFormat::DateFormat(const QString& pattern)
{
    compile(pattern);
}

// Adjacent literals merge into one token, so "/" followed by "-" becomes a single "/-".
void DateFormat::addPart(Part part, const QString& source)
{
    if (part == Part::Literal && !m_tokens.empty() && m_tokens.back().part == Part::Literal)
        m_tokens.back().text += source;
    else
        m_tokens.push_back({part, source});
}

void DateFormat::compile(const QString& pattern)
{
    // Whether the last letter run before this one was h, which makes a following m mean minutes.
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        // The literal ends at the next quote of the same kind; an unclosed quote takes the rest of
        // the pattern, and "''" adds an empty literal.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(pattern[i], i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            addPart(Part::Literal, pattern.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        const int n = runLength(pattern, i);
        const QString source = pattern.mid(i, n);
        if (c == QLatin1Char('d')) {
            // Five or more d's expand to day/month/year, as "dd/mm/yyyy" would.
            if (n >= 5) {
                addPart(Part::Day2, source);
                addPart(Part::Literal, QStringLiteral("/"));
                addPart(Part::Month2, source);
                addPart(Part::Literal, QStringLiteral("/"));
                addPart(Part::Year4, source);
            } else {
                // n is 1 to 4 here, since longer runs were taken above.
                static const Part days[] = {Part::Day, Part::Day2, Part::DayShort, Part::DayLong};
                addPart(days[n - 1], source);
            }
        } else if (c == QLatin1Char('m')) {
            static const Part months[] = {Part::Month, Part::Month2, Part::MonthShort, Part::MonthLong};
            // In "hh:mm" the m run is minutes, and in "dd/mm" it is the month. Runs longer than
            // four still give the long month name.
            addPart(afterHour ? (n >= 2 ? Part::Minute2 : Part::Minute) : months[std::min(n, 4) - 1], source);
        } else if (c == QLatin1Char('y')) {
            // One or two y's give the two-digit year; three or more give four digits.
            addPart(n <= 2 ? Part::Year2 : Part::Year4, source);
        } else if (c == QLatin1Char('h')) {
            addPart(n >= 2 ? Part::Hour2 : Part::Hour, source);
        } else if (c == QLatin1Char('n')) {
            addPart(n >= 2 ? Part::Minute2 : Part::Minute, source);
        } else if (c == QLatin1Char('s')) {
            addPart(n >= 2 ? Part::Second2 : Part::Second, source);
        } else if (c == QLatin1Char('z')) {
            addPart(Part::Millis, source);
        } else {
            // Any other run, including ':' and spaces, is copied as text.
            addPart(Part::Literal, source);
        }
        // Colons and spaces leave afterHour as it was, so "h:m" and "h m" both read m as minutes.
        // A quoted literal also keeps it, because its branch skips this step.
        if (c != QLatin1Char(':') && c != QLatin1Char(' '))
            afterHour = c == QLatin1Char('h');
        i += n;
    }
}

QString DateFormat::format(double oleDate) const
{
    constexpr double firstDayPastOleDates = 2958466; // 01/01/10000
    // Zero, negative values, NaN (which fails "> 0") and dates from year 10000 on all give empty
    // text.
    if (!(oleDate > 0) || oleDate >= firstDayPastOleDates)
        return {};
    double whole = std::floor(oleDate);
    // Rounding to milliseconds can reach a whole day, as 0.9999999999 does; that becomes midnight
    // of the next day.
    qint64 ms = std::llround((oleDate - whole) * 86400000.0);
    if (ms >= 86400000) {
        whole += 1;
        ms -= 86400000;
    }
    // Day 0 is 30 Dec 1899, so 2.5 gives 1 Jan 1900 at 12:00.
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    const int hour = int(ms / 3600000), minute = int(ms / 60000 % 60), second = int(ms / 1000 % 60);
    const QLocale locale;
    QString out;
    for (const Token& t : m_tokens) {
        switch (t.part) {
        case Part::Literal:
            out += t.text;
            break;
        case Part::Day:
            out += QString::number(date.day());
            break;
        case Part::Day2:
            out += twoDigits(date.day());
            break;
        case Part::DayShort:
            out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            break;
        case Part::DayLong:
            out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            break;
        case Part::Month:
            out += QString::number(date.month());
            break;
        case Part::Month2:
            out += twoDigits(date.month());
            break;
        case Part::MonthShort:
            out += locale.monthName(date.month(), QLocale::ShortFormat);
            break;
        case Part::MonthLong:
            out += locale.monthName(date.month(), QLocale::LongFormat);
            break;
        case Part::Year2:
            // Two-digit year: 2024 gives "24", 2005 gives "05".
            out += twoDigits(date.year() % 100);
            break;
        case Part::Year4:
            out += QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            break;
        case Part::Hour:
            out += QString::number(hour);
            break;
        case Part::Hour2:
            out += twoDigits(hour);
            break;
        case Part::Minute:
            out += QString::number(minute);
            break;
        case Part::Minute2:
            out += twoDigits(minute);
            break;
        case Part::Second:
            out += QString::number(second);
            break;
        case Part::Second2:
            out += twoDigits(second);
            break;
        case Part::Millis:
            out += QString::number(ms % 1000).rightJustified(3, QLatin1Char('0'));
            break;
        }
    }
    return out;
}

QString DateFormat::excelFormat() const
{
    QString out;
    for (const Token& t : m_tokens) {
        switch (t.part) {
        case Part::Literal:
            // Letters and digits are escaped with a backslash so Excel shows them as text: "T"
            // becomes "\T", while "/" passes as is.
            for (QChar c : t.text)
                out += c.isLetterOrNumber() ? QStringLiteral("\\") + c : QString(c);
            break;
        case Part::Day:
            out += QLatin1String("d");
            break;
        case Part::Day2:
            out += QLatin1String("dd");
            break;
        case Part::DayShort:
            out += QLatin1String("ddd");
            break;
        case Part::DayLong:
            out += QLatin1String("dddd");
            break;
        case Part::Month:
            out += QLatin1String("m");
            break;
        case Part::Month2:
            out += QLatin1String("mm");
            break;
        case Part::MonthShort:
            out += QLatin1String("mmm");
            break;
        case Part::MonthLong:
            out += QLatin1String("mmmm");
            break;
        case Part::Year2:
            out += QLatin1String("yy");
            break;
        case Part::Year4:
            out += QLatin1String("yyyy");
            break;
        case Part::Hour:
            out += QLatin1String("h");
            break;
        case Part::Hour2:
            out += QLatin1String("hh");
            break;
        case Part::Minute:
            // Minutes are written with the same letters as months; Excel tells them apart by
            // whether they sit next to hours or seconds.
            out += QLatin1String("m");
            break;
        case Part::Minute2:
            out += QLatin1String("mm");
            break;
        case Part::Second:
            out += QLatin1String("s");
            break;
        case Part::Second2:
            out += QLatin1String("ss");
            break;
        case Part::Millis:
            // Three zero placeholders, which Excel reads as thousandths of a second when they
            // follow seconds and a point.
            out += QLatin1String("000");
            break;
        }
    }
    return out;
}

} // namespace kobri::format
