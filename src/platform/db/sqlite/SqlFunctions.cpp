/*
 * Implements the Oracle functions and operators that statements on the embedded SQLite engine
 * call, and registers them on a connection. install also replaces sum with DecimalSum. Arguments
 * are read as Oracle converts them: oracleText for text, numberArg accepting text only if it holds
 * a number, and dateArg accepting text OracleDate::parseIso reads. Results leave through
 * resultText, which makes an empty text null. guarded turns a DbError into the statement's error.
 * Arithmetic stays in 64-bit integers while both sides are integers and fit, else it uses
 * OracleNumber's decimal rounding.
 */
#include "db/sqlite/SqlFunctions.h"

#include "db/DateTime.h"

#include "db/DbError.h"
#include "db/dialect/OracleDate.h"
#include "db/sqlite/DecimalSum.h"
#include "db/sqlite/OracleNumber.h"

#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace kobri::db::dialect
{

namespace
{

QString textArg(sqlite3_value* v)
{
    // The text is fetched before the byte count, so the count is that of the UTF-8 form just
    // produced.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(v));
}

/// A value as Oracle turns it into text: numbers without a trailing ".0", null as empty.
QString oracleText(sqlite3_value* v)
{
    // For example, the integer 5 gives "5", the float 6.5 gives "6.5" and the float 0.5 gives
    // ".5". A blob is read as text.
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return OracleNumber::text(sqlite3_value_double(v));
    default:
        return textArg(v);
    }
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    if (text.isEmpty()) { // Oracle has no empty string: it is null
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed on
    // return.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

/// Reads a numeric argument; text must hold a number, as Oracle's implicit conversion requires.
bool numberArg(sqlite3_value* v, double& out)
{
    // SQLite takes a text such as '12' as a number here, while '12a' stays text. The caller then
    // reports ORA-01722.
    const int type = sqlite3_value_numeric_type(v);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return false;
    out = sqlite3_value_double(v);
    return true;
}

bool dateArg(sqlite3_value* v, OracleDate::Parts& out)
{
    return sqlite3_value_type(v) == SQLITE_TEXT && OracleDate::parseIso(textArg(v), out);
}

/// Runs body, turning a DbError into the statement's error.
template <typename Body> void guarded(sqlite3_context* ctx, Body body)
{
    // Only DbError is caught; any other exception propagates.
    try {
        body();
    } catch (const DbError& e) {
        const QByteArray message = e.message().toUtf8();
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
    }
}

void invalidNumber(sqlite3_context* ctx)
{
    sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
}

void roundOrTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool truncate)
{
    OracleDate::Parts date;
    double x = 0;
    // TRUNC takes the date path only when the first argument is a date text and the format, if
    // any, is text; the default format is 'DD'. ROUND always takes the number path below.
    if (truncate && dateArg(argv[0], date) && (argc == 1 || sqlite3_value_type(argv[1]) == SQLITE_TEXT)) {
        resultText(ctx, OracleDate::trunc(date, argc > 1 ? textArg(argv[1]) : u"DD"_qs));
        return;
    }
    if (!numberArg(argv[0], x) || (argc > 1 && sqlite3_value_numeric_type(argv[1]) != SQLITE_INTEGER &&
                                   sqlite3_value_numeric_type(argv[1]) != SQLITE_FLOAT)) {
        invalidNumber(ctx);
        return;
    }
    // A fractional digits argument is cut to an int, so 1.7 counts as 1.
    const int digits = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    // An integer rounded to zero or more decimals is already exact, so ROUND(7, 2) returns the
    // integer 7. ROUND(1234, -2) goes the decimal way and returns the float 1200.
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER && digits >= 0) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    const double r = truncate ? OracleNumber::trunc(x, digits) : OracleNumber::round(x, digits);
    sqlite3_result_double(ctx, r == 0 ? 0.0 : r); // no negative zero
}

/// trunc(date) of a stored date, the common case in filters over many rows: done on the bytes.
bool truncToDay(sqlite3_context* ctx, sqlite3_value* v)
{
    // Only a text that isoToOle accepts takes this path. Its YYYY-MM-DD part gets " 00:00:00"
    // appended. Anything else returns false, and truncFunction falls back to the general path.
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int length = sqlite3_value_bytes(v);
    double ole = 0;
    if (!isoToOle(bytes, length, ole))
        return false;
    char day[20];
    std::memcpy(day, bytes, 10);
    std::memcpy(day + 10, " 00:00:00", 9);
    sqlite3_result_text(ctx, day, 19, SQLITE_TRANSIENT);
    return true;
}

/// The instant of a date as the database layer binds it ("YYYY-MM-DD HH:MM:SS"), if the value is one. Other texts
/// compare as texts in the plain condition, so they take no part in a day range.
bool boundDate(sqlite3_value* v, double& ole)
{
    // Exactly "YYYY-MM-DD HH:MM:SS"; a date-only text of 10 characters does not count.
    constexpr int isoLength = 19;
    return sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == isoLength
           && isoToOle(reinterpret_cast<const char*>(sqlite3_value_text(v)), isoLength, ole);
}

/// A day as the ISO text that sorts before every stored instant of that day.
void resultDay(sqlite3_context* ctx, double day)
{
    resultText(ctx, oleToIso(day, true));
}

/// ora_day_from(a): the first day whose midnight is at or after the date a. A value that is no date gives a bound
/// below every stored value, so that the range excludes nothing.
void dayFromFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double ole = 0;
    // In SQLite's ordering a number sorts before every text, so -HUGE_VAL lies below any stored
    // date text.
    if (!boundDate(argv[0], ole))
        return sqlite3_result_double(ctx, -HUGE_VAL);
    // A date at midnight is already whole and stays on its day; a date at 10:00 rounds up to the
    // next day.
    resultDay(ctx, std::ceil(ole));
}

/// ora_day_after(b): the day after the date b. A value that is no date gives a bound above every stored value.
void dayAfterFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double ole = 0;
    // An empty blob sorts after every number and text in SQLite's ordering, so the upper end of
    // the range excludes nothing.
    if (!boundDate(argv[0], ole))
        return sqlite3_result_blob(ctx, "", 0, SQLITE_STATIC);
    resultDay(ctx, std::floor(ole) + 1);
}

/// ora_are_dates(a, b): 1 when both bounds are dates, so that the day range alone decides.
void areDatesFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double ole = 0;
    // ole only receives the parsed instant and is not read again.
    sqlite3_result_int(ctx, boundDate(argv[0], ole) && boundDate(argv[1], ole));
}

void truncFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Only the one-argument form can use the byte-level path; a format argument needs the general
    // one.
    if (argc == 1 && truncToDay(ctx, argv[0]))
        return;
    guarded(ctx, [&] { roundOrTrunc(ctx, argc, argv, true); });
}

void roundFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] { roundOrTrunc(ctx, argc, argv, false); });
}

OracleDate::Language languageArg(int argc, sqlite3_value** argv, int index)
{
    // Without a third argument, names are in Portuguese.
    return argc > index ? OracleDate::languageOf(textArg(argv[index])) : OracleDate::Language::Portuguese;
}

void toCharFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        OracleDate::Parts date;
        double x = 0;
        const QString mask = argc > 1 ? textArg(argv[1]) : QString();
        // A date text is tried first. Otherwise a lone argument returns its Oracle text, text
        // included. With a mask, the value must be a number, else ORA-01722 is raised.
        if (dateArg(argv[0], date))
            resultText(ctx, OracleDate::format(date, argc > 1 ? mask : u"DD/MM/RRRR"_qs, languageArg(argc, argv, 2)));
        else if (argc == 1)
            resultText(ctx, oracleText(argv[0]));
        else if (numberArg(argv[0], x))
            resultText(ctx, OracleNumber::format(x, mask));
        else
            invalidNumber(ctx);
    });
}

void toDateFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        // With one argument, the text must follow DD/MM/RRRR. A number argument is first turned
        // into its Oracle text.
        const QString mask = argc > 1 ? textArg(argv[1]) : u"DD/MM/RRRR"_qs;
        resultText(ctx, OracleDate::parse(oracleText(argv[0]), mask, languageArg(argc, argv, 2)));
    });
}

void initcapFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Everything is lowered, then a letter after any character that is neither a letter nor a
    // digit is raised. For example, "o'neil 2nd" becomes "O'Neil 2nd".
    QString s = oracleText(argv[0]).toLower();
    bool wordStart = true;
    for (QChar& c : s) {
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = !c.isLetterOrNumber();
    }
    resultText(ctx, s);
}

void upperFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    resultText(ctx, oracleText(argv[0]).toUpper());
}

void lowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    resultText(ctx, oracleText(argv[0]).toLower());
}

void concatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Null arguments add nothing, so the result is null only when every piece is null or empty.
    QString s;
    for (int i = 0; i < argc; ++i)
        s += oracleText(argv[i]);
    resultText(ctx, s);
}

void substrFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString s = oracleText(argv[0]);
    // Start is cut toward zero, and 0 counts as 1. A negative start counts from the end, so
    // substr('abcdef', -2) starts at 5 and gives "ef". A start or length outside the text gives
    // null.
    qint64 start = qint64(std::trunc(sqlite3_value_double(argv[1])));
    if (start == 0)
        start = 1;
    if (start < 0)
        start += s.size() + 1;
    const qint64 length = argc > 2 ? qint64(std::trunc(sqlite3_value_double(argv[2]))) : s.size();
    if (start < 1 || start > s.size() || length < 1)
        return sqlite3_result_null(ctx);
    resultText(ctx, s.mid(start - 1, length));
}

void instrFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString s = oracleText(argv[0]);
    const QString sub = oracleText(argv[1]);
    // A negative position searches backward from that place counted from the end. For example,
    // instr('abcabc', 'b', -1) starts at index 5, finds index 4 and returns 5. instr('abcabc',
    // 'b', 1, 2) finds index 1, then index 4, and returns 5.
    const qint64 position = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    qint64 occurrence = argc > 3 ? sqlite3_value_int64(argv[3]) : 1;
    if (position == 0 || occurrence < 1)
        return sqlite3_result_int(ctx, 0);
    qsizetype at = position > 0 ? position - 1 : s.size() + position;
    while (at >= 0 && at <= s.size()) {
        at = position > 0 ? s.indexOf(sub, at) : s.lastIndexOf(sub, at);
        if (at < 0 || --occurrence == 0)
            break;
        at += position > 0 ? 1 : -1;
    }
    // Not found, or fewer matches than the occurrence asked for, gives 0.
    sqlite3_result_int64(ctx, at < 0 || occurrence > 0 ? 0 : at + 1);
}

bool addOverflows(sqlite3_int64 i, sqlite3_int64 j, sqlite3_int64* r)
{
    // The overflow builtins store the wrapped result and return true on overflow. These wrappers
    // give them the function-pointer form that arithmetic takes.
    return __builtin_add_overflow(i, j, r);
}

bool subtractOverflows(sqlite3_int64 i, sqlite3_int64 j, sqlite3_int64* r)
{
    return __builtin_sub_overflow(i, j, r);
}

bool multiplyOverflows(sqlite3_int64 i, sqlite3_int64 j, sqlite3_int64* r)
{
    return __builtin_mul_overflow(i, j, r);
}

double decimalDifference(double x, double y)
{
    // Subtraction is the addition of the negation, so it rounds exactly as addition does.
    return OracleNumber::add(x, -y);
}

/// Whole-number arithmetic when both sides are integers and it fits, else the decimal result.
void arithmetic(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b,
                bool (*overflows)(sqlite3_int64, sqlite3_int64, sqlite3_int64*), double (*decimal)(double, double))
{
    double x = 0;
    double y = 0;
    // Either side being a text that is no number raises ORA-01722 before any arithmetic.
    if (!numberArg(a, x) || !numberArg(b, y))
        return invalidNumber(ctx);
    sqlite3_int64 r = 0;
    const bool integers =
        sqlite3_value_numeric_type(a) == SQLITE_INTEGER && sqlite3_value_numeric_type(b) == SQLITE_INTEGER;
    // For example, 2 * 3 gives the integer 6. 3 * 1.1 goes through OracleNumber::multiply and
    // gives 3.3, and an integer product past 64 bits falls back to the decimal result.
    if (integers && !overflows(sqlite3_value_int64(a), sqlite3_value_int64(b), &r))
        sqlite3_result_int64(ctx, r);
    else
        sqlite3_result_double(ctx, decimal(x, y));
}

/// Oracle's "*" on numbers.
void timesFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    arithmetic(ctx, argv[0], argv[1], multiplyOverflows, OracleNumber::multiply);
}

void resultDays(sqlite3_context* ctx, const OracleDate::Parts& date, double days)
{
    resultText(ctx, OracleDate::iso(OracleDate::fromDayNumber(OracleDate::dayNumber(date) + days)));
}

/// Oracle's "+": date + days, days + date, or numbers.
void plusFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    OracleDate::Parts a;
    OracleDate::Parts b;
    double days = 0;
    const bool aDate = dateArg(argv[0], a);
    const bool bDate = dateArg(argv[1], b);
    if (aDate && bDate)
        return sqlite3_result_error(ctx, "ORA-00975: date + date not allowed", -1);
    // One date and one other argument: the other must be a number, which is added to the date's
    // day number.
    if (aDate || bDate)
        return numberArg(argv[aDate ? 1 : 0], days) ? resultDays(ctx, aDate ? a : b, days) : invalidNumber(ctx);
    arithmetic(ctx, argv[0], argv[1], addOverflows, OracleNumber::add);
}

/// Oracle's "-": date - date in days, date - days, or numbers.
void minusFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    OracleDate::Parts a;
    OracleDate::Parts b;
    double days = 0;
    const bool aDate = dateArg(argv[0], a);
    const bool bDate = dateArg(argv[1], b);
    // Two dates give the difference of their day numbers, in days.
    if (aDate && bDate)
        return sqlite3_result_double(ctx, OracleDate::dayNumber(a) - OracleDate::dayNumber(b));
    // A number minus a date is refused with Oracle's datatype error.
    if (bDate)
        return sqlite3_result_error(ctx, "ORA-00932: inconsistent datatypes: expected NUMBER got DATE", -1);
    if (aDate)
        return numberArg(argv[1], days) ? resultDays(ctx, a, -days) : invalidNumber(ctx);
    arithmetic(ctx, argv[0], argv[1], subtractOverflows, decimalDifference);
}

/// Length of the UTF-8 sequence that starts with byte c.
int utf8Length(unsigned char c)
{
    // Continuation bytes (0x80 to 0xBF) count as 1, so a stray one still advances the scan.
    return c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

/// Oracle's LIKE: case-sensitive, '%' any run, '_' one character, optional escape character.
bool likeMatch(const char* p, const char* pe, const char* s, const char* se, char escape)
{
    // Bytes are compared as they are, so matching is case-sensitive. A run of '%' collapses to
    // one. The rest of the pattern is then tried at every character boundary of the text, the
    // empty end included. '_' takes one whole UTF-8 character. An escape makes the next pattern
    // character literal; at the pattern's very end it matches itself.
    while (p < pe) {
        if (*p == '%') {
            while (p < pe && *p == '%')
                ++p;
            if (p == pe)
                return true;
            for (; s <= se; s += s < se ? utf8Length(static_cast<unsigned char>(*s)) : 1)
                if (likeMatch(p, pe, s, se, escape))
                    return true;
            return false;
        }
        if (s >= se)
            return false;
        if (*p == '_') {
            ++p;
            s += utf8Length(static_cast<unsigned char>(*s));
            continue;
        }
        if (escape && *p == escape && p + 1 < pe)
            ++p;
        const int n = utf8Length(static_cast<unsigned char>(*p));
        if (se - s < n || std::memcmp(p, s, size_t(n)) != 0)
            return false;
        p += n;
        s += n;
    }
    // The pattern matches only if it used up the whole text.
    return s == se;
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // SQLite calls like(X, Y) for "Y LIKE X", so the pattern comes first.
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int patternSize = sqlite3_value_bytes(argv[0]);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int textSize = sqlite3_value_bytes(argv[1]);
    char escape = 0;
    if (argc > 2) {
        // The escape must be exactly one byte long.
        if (sqlite3_value_bytes(argv[2]) != 1)
            return sqlite3_result_error(ctx, "ORA-01425: escape character must be character string of length 1", -1);
        escape = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]))[0];
    }
    sqlite3_result_int(ctx, likeMatch(pattern, pattern + patternSize, text, text + textSize, escape));
}

struct Registration {
    const char* name;
    int argc; // -1: any number
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

// Each name and argument count is registered separately, and SQLite picks the entry whose count
// matches the call. Registering "like" replaces the engine's own LIKE operator.
const Registration registrations[] = {
    {"trunc", 1, truncFunction},    {"trunc", 2, truncFunction},     {"round", 1, roundFunction},
    {"round", 2, roundFunction},    {"to_char", 1, toCharFunction},  {"to_char", 2, toCharFunction},
    {"to_char", 3, toCharFunction}, {"to_date", 1, toDateFunction},  {"to_date", 2, toDateFunction},
    {"to_date", 3, toDateFunction}, {"initcap", 1, initcapFunction}, {"upper", 1, upperFunction},
    {"lower", 1, lowerFunction},    {"concat", -1, concatFunction},  {"substr", 2, substrFunction},
    {"substr", 3, substrFunction},  {"instr", 2, instrFunction},     {"instr", 3, instrFunction},
    {"instr", 4, instrFunction},    {"like", 2, likeFunction},       {"like", 3, likeFunction},
    {"ora_plus", 2, plusFunction},  {"ora_minus", 2, minusFunction}, {"ora_times", 2, timesFunction},
    {"ora_day_from", 1, dayFromFunction}, {"ora_day_after", 1, dayAfterFunction},
    {"ora_are_dates", 2, areDatesFunction},
};

} // namespace

void SqlFunctions::install(sqlite3* db)
{
    for (const Registration& r : registrations) {
        // SQLITE_DETERMINISTIC tells SQLite the result depends only on the arguments, so calls may
        // be reused within a statement and used in indexes.
        const int rc = sqlite3_create_function_v2(db, r.name, r.argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                  r.function, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw DbError(QStringLiteral("Oracle dialect: cannot register the function %1: %2")
                              .arg(QString::fromLatin1(r.name), QString::fromUtf8(sqlite3_errstr(rc))));
    }
    // sum is replaced after every other function has registered.
    DecimalSum::install(db);
}

} // namespace kobri::db::dialect
