/*
 * Implements Oracle's date masks on plain parts (year, month, day, hour, minute, second). format
 * writes Parts through a mask as TO_CHAR does, parse reads text through a mask with DateReader as
 * TO_DATE does, trunc cuts a date to a unit, and dayNumber and fromDayNumber convert to and from a
 * Julian day with the time as a fraction. format and parse both walk the mask with elementAt,
 * which matches the first listed element at a position, and handle punctuation and double quotes
 * apart. Names come in Portuguese or English, chosen by languageOf; parse and trunc return the
 * zero-padded text made by iso.
 */
#include "db/dialect/OracleDate.h"

#include "db/DbError.h"

#include <QDate>
#include <cmath>
#include <cstdio>

namespace kobri::db::dialect
{

namespace
{

using Language = OracleDate::Language;

const QStringList& monthNames(Language l)
{
    static const QStringList pt = {u"JANEIRO"_qs,  u"FEVEREIRO"_qs, u"MARÇO"_qs,    u"ABRIL"_qs,
                                   u"MAIO"_qs,     u"JUNHO"_qs,     u"JULHO"_qs,    u"AGOSTO"_qs,
                                   u"SETEMBRO"_qs, u"OUTUBRO"_qs,   u"NOVEMBRO"_qs, u"DEZEMBRO"_qs};
    static const QStringList en = {u"JANUARY"_qs,   u"FEBRUARY"_qs, u"MARCH"_qs,    u"APRIL"_qs,
                                   u"MAY"_qs,       u"JUNE"_qs,     u"JULY"_qs,     u"AUGUST"_qs,
                                   u"SEPTEMBER"_qs, u"OCTOBER"_qs,  u"NOVEMBER"_qs, u"DECEMBER"_qs};
    // Portuguese is used for every language except English; the list is indexed by month minus
    // one.
    return l == Language::English ? en : pt;
}

const QStringList& monthAbbreviations(Language l)
{
    // format uses these for MON, and DateReader tries them after the full names for both MON and
    // MONTH.
    static const QStringList pt = {u"JAN"_qs, u"FEV"_qs, u"MAR"_qs, u"ABR"_qs, u"MAI"_qs, u"JUN"_qs,
                                   u"JUL"_qs, u"AGO"_qs, u"SET"_qs, u"OUT"_qs, u"NOV"_qs, u"DEZ"_qs};
    static const QStringList en = {u"JAN"_qs, u"FEB"_qs, u"MAR"_qs, u"APR"_qs, u"MAY"_qs, u"JUN"_qs,
                                   u"JUL"_qs, u"AUG"_qs, u"SEP"_qs, u"OCT"_qs, u"NOV"_qs, u"DEC"_qs};
    return l == Language::English ? en : pt;
}

/// Sunday first, as Oracle counts D under the Brazilian territory.
const QStringList& dayNames(Language l)
{
    // Indexed by the weekday formatElement computes, with Sunday as 0.
    static const QStringList pt = {u"DOMINGO"_qs,      u"SEGUNDA-FEIRA"_qs, u"TERÇA-FEIRA"_qs, u"QUARTA-FEIRA"_qs,
                                   u"QUINTA-FEIRA"_qs, u"SEXTA-FEIRA"_qs,   u"SÁBADO"_qs};
    static const QStringList en = {u"SUNDAY"_qs,   u"MONDAY"_qs, u"TUESDAY"_qs, u"WEDNESDAY"_qs,
                                   u"THURSDAY"_qs, u"FRIDAY"_qs, u"SATURDAY"_qs};
    return l == Language::English ? en : pt;
}

const QStringList& dayAbbreviations(Language l)
{
    static const QStringList pt = {u"DOM"_qs, u"SEG"_qs, u"TER"_qs, u"QUA"_qs, u"QUI"_qs, u"SEX"_qs, u"SÁB"_qs};
    static const QStringList en = {u"SUN"_qs, u"MON"_qs, u"TUE"_qs, u"WED"_qs, u"THU"_qs, u"FRI"_qs, u"SAT"_qs};
    return l == Language::English ? en : pt;
}

/// Mask elements, longest first so that MONTH wins over MON and HH24 over HH.
const QStringList& elements()
{
    // elementAt takes the first entry that prefixes the mask at a position, so each entry must
    // come before any shorter entry that starts it, such as DD, DY and DAY before D. Matching
    // ignores case.
    static const QStringList list = {u"MONTH"_qs, u"YYYY"_qs, u"RRRR"_qs, u"HH24"_qs, u"HH12"_qs, u"MON"_qs, u"DAY"_qs,
                                     u"YY"_qs,    u"RR"_qs,   u"MM"_qs,   u"DD"_qs,   u"DY"_qs,   u"HH"_qs,  u"MI"_qs,
                                     u"SS"_qs,    u"AM"_qs,   u"PM"_qs,   u"FM"_qs,   u"D"_qs};
    return list;
}

bool isPunctuation(QChar c)
{
    // These characters are copied by format and let parse skip one separator in the text.
    return QStringView(u"/-:.,; ").contains(c);
}

// Returns the canonical upper-case element; callers take the written spelling from the mask
// separately for name casing. A position matching no element raises ORA-01821.
QString elementAt(const QString& mask, qsizetype i)
{
    const QStringView rest = QStringView(mask).mid(i);
    for (const QString& e : elements())
        if (rest.startsWith(e, Qt::CaseInsensitive))
            return e;
    throw DbError(QStringLiteral("ORA-01821: date format not recognized: '%1'").arg(mask));
}

/// Names follow the case of the mask: MON gives JAN, Mon gives Jan, mon gives jan.
QString withCaseOf(const QString& name, QStringView written)
{
    // Only the first two written letters decide: a lower-case first letter gives all lower case, a
    // lower-case second letter gives title case, and anything else keeps upper case.
    if (written[0].isLower())
        return name.toLower();
    if (written.size() > 1 && written[1].isLower())
        return name.left(1) + name.mid(1).toLower();
    return name;
}

// The padding width for full names, the longest name in the list.
qsizetype longest(const QStringList& names)
{
    qsizetype n = 0;
    for (const QString& s : names)
        n = std::max(n, s.size());
    return n;
}

QString number(int value, int width, bool fill)
{
    // fill is the FM state, which drops zero padding: 7 at width 2 gives "07" normally and "7"
    // under FM.
    return fill ? QString::number(value) : QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

QString name(const QStringList& names, int index, QStringView written, bool pad)
{
    QString n = withCaseOf(names[index], written);
    // Padding adds trailing blanks up to the longest name.
    return pad ? n.leftJustified(longest(names)) : n;
}

QString formatElement(const QString& e, const OracleDate::Parts& p, QStringView written, bool fill, Language l)
{
    // Qt counts Monday as 1 through Sunday as 7, so "% 7" makes Sunday 0 and leaves Monday to
    // Saturday as 1 to 6.
    const int weekday = QDate(p.year, p.month, p.day).dayOfWeek() % 7; // Sunday = 0
    if (e == u"YYYY" || e == u"RRRR")
        return number(p.year, 4, fill);
    if (e == u"YY" || e == u"RR")
        return number(p.year % 100, 2, fill);
    if (e == u"MM")
        return number(p.month, 2, fill);
    if (e == u"DD")
        return number(p.day, 2, fill);
    if (e == u"HH24")
        return number(p.hour, 2, fill);
    if (e == u"HH" || e == u"HH12")
        return number(p.hour % 12 == 0 ? 12 : p.hour % 12, 2, fill);
    if (e == u"MI")
        return number(p.minute, 2, fill);
    if (e == u"SS")
        return number(p.second, 2, fill);
    if (e == u"MONTH")
        return name(monthNames(l), p.month - 1, written, !fill);
    if (e == u"MON")
        return name(monthAbbreviations(l), p.month - 1, written, false);
    if (e == u"DAY")
        return name(dayNames(l), weekday, written, !fill);
    if (e == u"DY")
        return name(dayAbbreviations(l), weekday, written, false);
    // D counts from 1, so Sunday gives 1 and Saturday 7.
    if (e == u"D")
        return QString::number(weekday + 1);
    // Only AM and PM reach here, since format handles FM itself. The marker follows the hour
    // rather than the mask: "PM" in a mask writes AM for a morning time.
    return withCaseOf(p.hour < 12 ? u"AM"_qs : u"PM"_qs, written); // AM, PM
}

/// Reads the text of a TO_DATE call element by element.
class DateReader
{
public:
    DateReader(const QString& text, Language language) : m_text(text), m_language(language)
    {
        // A mask without year or month takes the current ones.
        const QDate today = QDate::currentDate();
        m_parts.year = today.year();
        m_parts.month = today.month();
    }

    void element(const QString& e);
    void punctuation();
    OracleDate::Parts finish();

private:
    int digits(int max);
    int year(int max, bool twoDigitRule);
    int nameIndex(const QStringList& full, const QStringList& shortNames);
    [[noreturn]] void fail(const QString& message) const { throw DbError(message); }

    // A reference to the caller's text, so the reader must not outlive it.
    const QString& m_text;
    Language m_language;
    qsizetype m_pos = 0;
    OracleDate::Parts m_parts;
    // Both flags are applied in finish, after the whole mask has been read.
    bool m_pm = false;
    bool m_twelveHour = false;
};

void DateReader::punctuation()
{
    // Skips at most one character and only when it is neither letter nor digit, so "/" in a mask
    // also accepts "-" or a blank in the text.
    if (m_pos < m_text.size() && !m_text[m_pos].isLetterOrNumber())
        ++m_pos;
}

int DateReader::digits(int max)
{
    // Leading blanks are skipped; then at most max digits are read, and fewer when a non-digit
    // comes, so "DDMM" reads fixed widths while "D/M" style text with single digits still works.
    while (m_pos < m_text.size() && m_text[m_pos] == u' ')
        ++m_pos;
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_pos - start < max && m_text[m_pos].isDigit())
        ++m_pos;
    if (m_pos == start)
        fail(QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected"));
    return QStringView(m_text).mid(start, m_pos - start).toInt();
}

int DateReader::year(int max, bool twoDigitRule)
{
    const qsizetype start = m_pos;
    const int value = digits(max);
    // The two-digit rule applies only to RR and RRRR and only when at most two digits were read;
    // YY keeps the value as read, so "24" is year 24.
    if (!twoDigitRule || m_pos - start > 2)
        return value;
    // In a year of the 2000s century is 2000, so "49" gives 2049 and "50" gives 1950.
    const int century = QDate::currentDate().year() / 100 * 100; // RR: 00-49 this century, 50-99 the last
    return value < 50 ? century + value : century - 100 + value;
}

int DateReader::nameIndex(const QStringList& full, const QStringList& shortNames)
{
    const QStringView rest = QStringView(m_text).mid(m_pos);
    // Full names are tried before abbreviations so that a full name is consumed whole instead of
    // stopping after its first three letters.
    for (const QStringList* names : {&full, &shortNames}) {
        for (qsizetype k = 0; k < names->size(); ++k) {
            if (rest.startsWith((*names)[k], Qt::CaseInsensitive)) {
                m_pos += (*names)[k].size();
                return int(k);
            }
        }
    }
    fail(QStringLiteral("ORA-01843: not a valid month"));
}

void DateReader::element(const QString& e)
{
    // Years take up to as many digits as the element has letters: four for YYYY, two for YY.
    if (e == u"YYYY" || e == u"RRRR" || e == u"YY" || e == u"RR")
        m_parts.year = year(e.size(), e.startsWith(u'R'));
    else if (e == u"MM")
        m_parts.month = digits(2);
    else if (e == u"DD")
        m_parts.day = digits(2);
    else if (e == u"HH24")
        m_parts.hour = digits(2);
    else if (e == u"HH" || e == u"HH12") {
        m_parts.hour = digits(2);
        m_twelveHour = true;
    } else if (e == u"MI")
        m_parts.minute = digits(2);
    else if (e == u"SS")
        m_parts.second = digits(2);
    else if (e == u"MONTH" || e == u"MON")
        m_parts.month = nameIndex(monthNames(m_language), monthAbbreviations(m_language)) + 1;
    else if (e == u"AM" || e == u"PM") {
        // Exactly two characters are consumed whatever they are; only "PM" in any case sets the
        // afternoon flag.
        m_pm = QStringView(m_text).mid(m_pos, 2).compare(u"PM", Qt::CaseInsensitive) == 0;
        m_pos += 2;
    } else if (e != u"FM")
        fail(QStringLiteral("ORA-01821: date format not recognized for TO_DATE: %1").arg(e));
}

OracleDate::Parts DateReader::finish()
{
    // Trailing blanks are allowed; any other leftover text raises ORA-01830.
    while (m_pos < m_text.size() && m_text[m_pos] == u' ')
        ++m_pos;
    if (m_pos < m_text.size())
        fail(QStringLiteral("ORA-01830: date format picture ends before converting entire input string"));
    if (m_twelveHour) {
        if (m_parts.hour < 1 || m_parts.hour > 12)
            fail(QStringLiteral("ORA-01849: hour must be between 1 and 12"));
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
        m_parts.hour = m_parts.hour % 12 + (m_pm ? 12 : 0);
    }
    if (m_parts.month < 1 || m_parts.month > 12)
        fail(QStringLiteral("ORA-01843: not a valid month"));
    // QDate rejects day 0, days past the end of the month and February 29 in common years.
    if (!QDate(m_parts.year, m_parts.month, m_parts.day).isValid())
        fail(QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"));
    // Only upper bounds are checked, since digits never yields a negative value.
    if (m_parts.hour > 23)
        fail(QStringLiteral("ORA-01850: hour must be between 0 and 23"));
    if (m_parts.minute > 59)
        fail(QStringLiteral("ORA-01851: minutes must be between 0 and 59"));
    if (m_parts.second > 59)
        fail(QStringLiteral("ORA-01852: seconds must be between 0 and 59"));
    return m_parts;
}

bool hasTimeElement(const QString& mask)
{
    // parse uses this to decide whether an input already in year-month-day form keeps its time.
    const QString m = mask.toUpper();
    return m.contains(u"HH") || m.contains(u"MI") || m.contains(u"SS");
}

} // namespace

bool OracleDate::parseIso(QStringView t, Parts& p)
{
    const auto digitsAt = [&](qsizetype from, qsizetype n, int& out) {
        for (qsizetype k = from; k < from + n; ++k)
            if (k >= t.size() || !t[k].isDigit())
                return false;
        out = t.mid(from, n).toInt();
        return true;
    };
    // Accepts only the 10-character date form and the 19-character form with a blank and a time;
    // the short form gets a zero time. p may be partly written even when false is returned.
    if (t.size() != 10 && t.size() != 19)
        return false;
    if (!digitsAt(0, 4, p.year) || t[4] != u'-' || !digitsAt(5, 2, p.month) || t[7] != u'-' || !digitsAt(8, 2, p.day))
        return false;
    p.hour = p.minute = p.second = 0;
    if (t.size() == 19 && (t[10] != u' ' || !digitsAt(11, 2, p.hour) || t[13] != u':' || !digitsAt(14, 2, p.minute) ||
                           t[16] != u':' || !digitsAt(17, 2, p.second)))
        return false;
    return QDate(p.year, p.month, p.day).isValid();
}

QString OracleDate::iso(const Parts& p)
{
    // Each field is zero-padded to its width, giving 19 characters for a four-digit year; n is the
    // count snprintf wrote.
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                                p.minute, p.second);
    return QString::fromLatin1(text, n);
}

QString OracleDate::format(const Parts& date, const QString& mask, Language language)
{
    QString out;
    bool fill = false;
    qsizetype i = 0;
    while (i < mask.size()) {
        const QChar c = mask[i];
        // Text between double quotes is copied without the quotes; an unclosed quote raises
        // ORA-01821.
        if (c == u'"') {
            const qsizetype close = mask.indexOf(u'"', i + 1);
            if (close < 0)
                throw DbError(QStringLiteral("ORA-01821: date format not recognized: '%1'").arg(mask));
            out += mask.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (isPunctuation(c)) {
            out += c;
            ++i;
            continue;
        }
        const QString e = elementAt(mask, i);
        // Each FM toggles the fill state for the elements after it: with hour 9 and minute 5,
        // "HH24:MI" gives "09:05" and "FMHH24:MI" gives "9:5".
        if (e == u"FM")
            fill = !fill;
        else
            out += formatElement(e, date, QStringView(mask).mid(i, e.size()), fill, language);
        i += e.size();
    }
    return out;
}

QString OracleDate::parse(const QString& text, const QString& mask, Language language)
{
    Parts p;
    if (parseIso(text, p)) { // a date already: Oracle converts it through the session's date format first
        // The mask is not matched against such input; its time is cleared unless the mask has an
        // hour, minute or second element.
        if (!hasTimeElement(mask))
            p.hour = p.minute = p.second = 0;
        return iso(p);
    }
    DateReader reader(text, language);
    qsizetype i = 0;
    while (i < mask.size()) {
        // A double quote is treated like punctuation here, one separator position.
        if (isPunctuation(mask[i]) || mask[i] == u'"') {
            reader.punctuation();
            ++i;
            continue;
        }
        const QString e = elementAt(mask, i);
        reader.element(e);
        i += e.size();
    }
    return iso(reader.finish());
}

QString OracleDate::trunc(const Parts& date, const QString& unit)
{
    const QString u = unit.toUpper();
    Parts p = date;
    // DD, DDD and J keep the day and clear the time; the month units go to the first of the month,
    // the year units to January 1, HH keeps the hour, and MI keeps the minute. The unit ignores
    // case.
    if (u == u"DD" || u == u"DDD" || u == u"J") {
        p.hour = p.minute = p.second = 0;
    } else if (u == u"MM" || u == u"MON" || u == u"MONTH") {
        p = {date.year, date.month, 1, 0, 0, 0};
    } else if (u == u"YYYY" || u == u"YEAR" || u == u"RRRR" || u == u"YY" || u == u"Y") {
        p = {date.year, 1, 1, 0, 0, 0};
    } else if (u == u"HH" || u == u"HH24") {
        p.minute = p.second = 0;
    } else if (u == u"MI") {
        p.second = 0;
    } else {
        throw DbError(QStringLiteral("ORA-01899: bad precision specifier '%1' for TRUNC").arg(unit));
    }
    return iso(p);
}

OracleDate::Language OracleDate::languageOf(const QString& nlsParameter)
{
    const QString upper = nlsParameter.toUpper();
    // A substring search, so a whole parameter setting naming the language matches; English is
    // checked first.
    if (upper.contains(u"ENGLISH") || upper.contains(u"AMERICAN"))
        return Language::English;
    if (upper.contains(u"PORTUGUESE") || upper.contains(u"BRAZILIAN"))
        return Language::Portuguese;
    throw DbError(QStringLiteral("ORA-12702: invalid NLS parameter string used in SQL function"));
}

double OracleDate::dayNumber(const Parts& d)
{
    // Noon adds 0.5 to the Julian day, so subtracting two day numbers gives the days between them
    // with fractions.
    return double(QDate(d.year, d.month, d.day).toJulianDay()) + (d.hour * 3600 + d.minute * 60 + d.second) / 86400.0;
}

OracleDate::Parts OracleDate::fromDayNumber(double days)
{
    qint64 julian = qint64(std::floor(days));
    // Seconds are rounded, and a rounding up to 86400 carries into the next day at 00:00:00.
    int seconds = int(std::lround((days - double(julian)) * 86400.0));
    if (seconds >= 86400) {
        ++julian;
        seconds -= 86400;
    }
    const QDate date = QDate::fromJulianDay(julian);
    return {date.year(), date.month(), date.day(), seconds / 3600, seconds / 60 % 60, seconds % 60};
}

} // namespace kobri::db::dialect
