/*
 * Applies Oracle's decimal number rules to doubles by working on the shortest decimal digits of
 * each value rather than on its binary form. roundDecimal reads the digits std::to_chars produces,
 * cuts or rounds them, and rebuilds the double through scaled. add and multiply round their binary
 * results to 15 significant digits through round. format parses a TO_CHAR mask into a Mask, rounds
 * the value to the mask's decimals, splits it with fixedDigits, and lays the integer digits into
 * the mask's slots with integerPart.
 */
#include "db/sqlite/OracleNumber.h"

#include "db/DbError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace kobri::db::dialect
{

namespace
{

/// Digits of the integer part of a non-negative value with exactly `decimals` decimals: {int, fraction}.
std::pair<QString, QString> fixedDigits(double value, int decimals)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    const QString text = QString::fromLatin1(buf, int(r.ptr - buf));
    const qsizetype dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot);
    // Leading zeros are dropped, so a value below 1 has an empty integer part. For example, 0.5
    // with one decimal gives {"", "5"}, and format decides later whether to show a 0.
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    return {whole, dot < 0 ? QString() : text.mid(dot + 1)};
}

struct Mask {
    bool fill = false; // FM: no padding blanks, no trailing zeros in 9 positions
    QString integer;   // 9, 0 and group separators
    QString fraction;  // 9 and 0
    QChar decimalMark;
    int width = 0; // characters of the mask without FM
};

// Only an optional leading FM, then 9, 0, ',', 'G', '.' and 'D' are accepted. The first '.' or 'D'
// starts the fraction; after it, a group separator or a second mark raises ORA-01481. For example,
// 'FM990D00' gives fill, integer "990", fraction "00", mark ',' and width 6.
Mask parseMask(const QString& text)
{
    Mask m;
    QString body = text.toUpper();
    if (body.startsWith(u"FM")) {
        m.fill = true;
        body.remove(0, 2);
    }
    m.width = int(body.size());
    bool inFraction = false;
    for (QChar c : body) {
        if ((c == u'.' || c == u'D') && !inFraction) {
            inFraction = true;
            m.decimalMark = c == u'D' ? u',' : u'.';
        } else if (c == u'9' || c == u'0' || (!inFraction && (c == u',' || c == u'G'))) {
            (inFraction ? m.fraction : m.integer) += c;
        } else {
            throw DbError(QStringLiteral("ORA-01481: invalid number format model '%1'").arg(text));
        }
    }
    return m;
}

// Fills the mask from the right. Digits are zero-padded to cover every slot from the mask's first
// 0 onward, so '09' with "5" gives "05". Slots and separators left of the first digit become
// blanks. For example, '9,999' with "1234" gives "1,234", and a G is written as '.'.
QString integerPart(const Mask& m, const QString& digits)
{
    const int slotCount = int(m.integer.count(u'9') + m.integer.count(u'0'));
    const qsizetype firstZero = QString(m.integer).remove(u',').remove(u'G').indexOf(u'0');
    const int shown = firstZero < 0 ? 0 : slotCount - int(firstZero);
    QString padded = digits;
    while (padded.size() < shown)
        padded.prepend(u'0');
    QString out;
    qsizetype next = padded.size() - 1;
    for (qsizetype k = m.integer.size() - 1; k >= 0; --k) {
        const QChar c = m.integer[k];
        if (c == u'9' || c == u'0')
            out.prepend(next >= 0 ? padded[next--] : u' ');
        else
            out.prepend(next >= 0 ? (c == u'G' ? u'.' : u',') : u' ');
    }
    return out;
}

} // namespace

namespace
{

/// The double nearest to kept * 10^exponent10.
double scaled(std::uint64_t kept, int exponent10)
{
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // One correctly rounded operation on exact operands gives the nearest double, as parsing the decimal does.
    if (kept < (std::uint64_t(1) << 53) && exponent10 >= -22 && exponent10 <= 22)
        return exponent10 >= 0 ? double(kept) * powers[exponent10] : double(kept) / powers[-exponent10];
    // Outside the exact fast path, the value is written as "<kept>e<exponent10>" and parsed back,
    // which also rounds to the nearest double.
    char text[48];
    char* end = std::to_chars(text, text + 24, kept).ptr; // 20 digits at most
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent10).ptr;
    double value = 0;
    std::from_chars(text, end, value);
    return value;
}

} // namespace

// Rounds the shortest round-trip digits, not x itself, so 1.005 (stored just below 1.005) is seen
// as 1005. The exponent is raised by one, making the value 0.<mantissa> * 10^exponent, and keep
// counts the mantissa digits that survive. Example: 1.005 to 2 digits gives mantissa "1005",
// exponent 1 and keep 3. The kept digits are 100, the next digit 5 makes them 101, and scaled(101,
// -2) is 1.01.
double OracleNumber::roundDecimal(double x, int digits, bool truncate)
{
    if (!std::isfinite(x) || x == 0)
        return x;
    // The shortest decimal that reads back as x, as 0.<mantissa> * 10^exponent; the rounding works on its digits.
    char buf[64];
    const char* const end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific).ptr;
    const char* const e = std::find(static_cast<const char*>(buf), end, 'e');
    char mantissa[24];
    int length = 0;
    for (const char* c = buf; c != e; ++c) {
        if (*c != '.')
            mantissa[length++] = *c;
    }
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    ++exponent;
    const int keep = exponent + digits;
    // x already has no more digits than asked for, so it is returned untouched.
    if (keep >= length)
        return x;
    std::uint64_t kept = 0;
    for (int i = 0; i < keep; ++i)
        kept = kept * 10 + std::uint64_t(mantissa[i] - '0');
    // keep 0 can still round up: 0.6 to 0 digits has keep 0, the digit 6 makes kept 1, and the
    // result is 1. A negative keep means x lies wholly below the last kept place, so 0.06 to 0
    // digits gives 0.
    if (!truncate && keep >= 0 && mantissa[keep] >= '5')
        ++kept;
    // Returns positive zero, so a negative x that rounds to nothing gives 0 and not -0.
    if (kept == 0)
        return 0.0;
    const double value = scaled(kept, exponent - keep);
    return x < 0 ? -value : value;
}

double OracleNumber::round(double x, int digits)
{
    return roundDecimal(x, digits, false);
}

double OracleNumber::trunc(double x, int digits)
{
    return roundDecimal(x, digits, true);
}

namespace
{

constexpr int significantDigits = 15;

/// Digits before the decimal point of a non-zero magnitude (negative for values below 0.1).
int digitsBeforePoint(double magnitude)
{
    // 123.4 gives 3 and 0.05 gives -1.
    return int(std::floor(std::log10(magnitude))) + 1;
}

} // namespace

// Rounds to 15 significant digits of the larger operand, not of the sum, so cancellation does not
// promote noise to significance. For 6.1 + -6, the magnitude 6.1 has one digit before the point.
// The binary 0.0999999999999996 is rounded to 14 decimals and becomes 0.1.
double OracleNumber::add(double x, double y)
{
    const double sum = x + y;
    const double magnitude = std::max(std::fabs(x), std::fabs(y));
    // A zero, infinite or NaN result is returned as the hardware gives it.
    if (sum == 0 || magnitude == 0 || !std::isfinite(sum))
        return sum;
    return round(sum, significantDigits - digitsBeforePoint(magnitude));
}

double OracleNumber::multiply(double x, double y)
{
    const double product = x * y;
    if (product == 0 || !std::isfinite(product))
        return product;
    // Unlike add, the precision follows the product's own magnitude.
    return round(product, significantDigits - digitsBeforePoint(std::fabs(product)));
}

QString OracleNumber::text(double x)
{
    // Also catches negative zero, which compares equal to 0 and would otherwise print as "-0".
    if (x == 0)
        return u"0"_qs;
    char buf[400];
    // Fixed notation without a precision gives the shortest digits that read back as x, so no
    // binary noise appears.
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    if (s.startsWith(u"0."))
        s.remove(0, 1);
    else if (s.startsWith(u"-0."))
        s.remove(1, 1);
    return s;
}

// For example, 5 with '09' gives " 05": the integer part "05" with a blank in the sign position. A
// value too wide for its slots, such as 123 with '99', gives "###". That is width + 1 characters,
// covering the sign position too.
QString OracleNumber::format(double x, const QString& maskText)
{
    const Mask m = parseMask(maskText);
    const int decimals = int(m.fraction.size());
    const double rounded = round(x, decimals);
    auto [whole, fraction] = fixedDigits(std::fabs(rounded), decimals);
    const int slotCount = int(m.integer.count(u'9') + m.integer.count(u'0'));
    if (whole.size() > slotCount)
        return QString(m.width + 1, u'#');
    // With no decimals and no 0 in the mask, a value below 1 would print only blanks, so a single
    // 0 fills the last slot.
    if (whole.isEmpty() && decimals == 0 && !m.integer.contains(u'0'))
        whole = u"0"_qs;
    QString body = integerPart(m, whole);
    if (!m.decimalMark.isNull()) {
        // FM drops trailing zeros only past the fraction mask's last 0. 'FM9.99' with 1.5 gives
        // "1.5", while 'FM990D00' keeps both decimals.
        if (m.fill)
            while (fraction.size() > m.fraction.lastIndexOf(u'0') + 1 && fraction.endsWith(u'0'))
                fraction.chop(1);
        body += m.decimalMark + fraction;
    }
    // The minus sign goes just before the first non-blank character, after the padding blanks. A
    // positive value gets a blank in the sign position instead, which FM then trims.
    if (rounded < 0) {
        qsizetype first = 0;
        while (first < body.size() && body[first] == u' ')
            ++first;
        body.insert(first, u'-');
    } else {
        body.prepend(u' ');
    }
    return m.fill ? body.trimmed() : body;
}

} // namespace kobri::db::dialect
