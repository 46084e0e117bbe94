/*
 * Gives doubles Oracle's number behaviour by working on their decimal text. roundDecimal rewrites
 * the shortest scientific form of a value digit by digit, so ROUND and TRUNC act on decimal digits
 * rather than binary ones. add and multiply round their raw result to 15 significant digits with
 * it. format turns a TO_CHAR mask into a Mask, rounds the value to the mask's decimals, and then
 * lays the digits out in the integer slots, the decimal part and a leading sign position.
 */
#include "db/dialect/OracleNumber.h"

#include "db/DbError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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
    // Leading zeros are dropped, so a value below 1 gives an empty integer part: 0.5 with one
    // decimal gives {"", "5"}, which the caller handles.
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    return {whole, dot < 0 ? QString() : text.mid(dot + 1)};
}

struct Mask {
    bool fill = false; // FM: no padding blanks, no trailing zeros in 9 positions
    QString integer;   // 9, 0 and group separators
    QString fraction;  // 9 and 0
    QChar decimalMark;
    // width is used only for the overflow text, which is width + 1 '#' characters to cover the
    // sign position too.
    int width = 0; // characters of the mask without FM
};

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
        // Only the first '.' or 'D' opens the fraction, and D writes ',' as the decimal mark. A
        // later '.', 'D', ',' or 'G' falls through to the error below.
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

QString integerPart(const Mask& m, const QString& digits)
{
    // A leading zero is shown from the first '0' slot rightwards. For the mask "0,000" and the
    // digits "12": there are 4 slots, the first '0' is at 0, so the digits pad to "0012" and print
    // as "0,012". For "9,990" and "5" only one slot is forced, giving "    5".
    const int slotCount = int(m.integer.count(u'9') + m.integer.count(u'0'));
    const qsizetype firstZero = QString(m.integer).remove(u',').remove(u'G').indexOf(u'0');
    const int shown = firstZero < 0 ? 0 : slotCount - int(firstZero);
    QString padded = digits;
    while (padded.size() < shown)
        padded.prepend(u'0');
    QString out;
    qsizetype next = padded.size() - 1;
    // Walks the mask from the right, taking digits from the right. Slots and separators left of
    // the last digit become blanks, and G prints '.' while ',' prints ','.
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

double OracleNumber::roundDecimal(double x, int digits, bool truncate)
{
    // Zero, infinities and NaN have no digits to round and come back unchanged.
    if (!std::isfinite(x) || x == 0)
        return x;
    char buf[64];
    // The shortest scientific text holds exactly the decimal digits that read back as x. For
    // example, 1.005 gives "1.005e+00": its mantissa is "1005" and its exponent is 1, so the value
    // is 0.1005 × 10^1.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    const std::string sci(buf, r.ptr);
    const size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    int exponent = std::stoi(sci.substr(e + 1)) + 1; // value = 0.<mantissa> * 10^exponent
    // keep counts the mantissa digits that stay. For 1.005 and 2 digits it is 3, which keeps
    // "100"; the next digit '5' rounds this up to "101", and the value is rebuilt as 0.101e1 =
    // 1.01. A negative digits argument works the same way: 1234 and -2 keep "12", giving 1200.
    const int keep = exponent + digits;
    if (keep >= int(mantissa.size()))
        return x;
    // keep <= 0 means every digit lies right of the rounding position. With keep == 0 the first
    // digit can still round up: 0.6 and 0 digits give "1" with the exponent raised, which is 1.
    std::string kept = keep > 0 ? mantissa.substr(0, size_t(keep)) : std::string();
    if (!truncate && keep >= 0 && mantissa[size_t(keep)] >= '5') {
        int k = int(kept.size()) - 1;
        // The carry turns trailing 9s into 0s. When every kept digit was 9, a leading 1 is added
        // and the exponent grows: 0.995 and 2 digits give "100" × 10^1 = 1.0.
        while (k >= 0 && kept[size_t(k)] == '9')
            kept[size_t(k--)] = '0';
        if (k >= 0) {
            ++kept[size_t(k)];
        } else {
            kept.insert(kept.begin(), '1');
            ++exponent;
        }
    }
    // Nothing kept and no round-up gives positive zero, whatever the sign of x.
    if (kept.empty())
        return 0.0;
    // The rounded digits are read back as decimal text, so the result is the double nearest to
    // that decimal value.
    const std::string rebuilt = "0." + kept + "e" + std::to_string(exponent);
    double value = 0;
    std::from_chars(rebuilt.data(), rebuilt.data() + rebuilt.size(), value);
    // The digits came from the magnitude, so the sign is put back here.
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
    // For example, 0.05 gives floor(-1.30) + 1 = -1, and 1234.5 gives 4.
    return int(std::floor(std::log10(magnitude))) + 1;
}

} // namespace

double OracleNumber::add(double x, double y)
{
    const double sum = x + y;
    // The larger operand sets the scale, which removes binary noise. 0.1 + 0.2 has magnitude 0.2,
    // which has 0 digits before the point, so the sum is rounded to 15 decimals and becomes 0.3.
    const double magnitude = std::max(std::fabs(x), std::fabs(y));
    // This guards log10 against zero and leaves infinite or NaN sums as they are.
    if (sum == 0 || magnitude == 0 || !std::isfinite(sum))
        return sum;
    return round(sum, significantDigits - digitsBeforePoint(magnitude));
}

double OracleNumber::multiply(double x, double y)
{
    const double product = x * y;
    if (product == 0 || !std::isfinite(product))
        return product;
    // Unlike add, the scale comes from the product itself. A product of 1234.5 has 4 digits before
    // the point, so it is rounded to 11 decimals.
    return round(product, significantDigits - digitsBeforePoint(std::fabs(product)));
}

QString OracleNumber::text(double x)
{
    // -0.0 also compares equal to zero, so both zeros print as "0".
    if (x == 0)
        return u"0"_qs;
    char buf[400];
    // Fixed notation without a precision prints the shortest digits that read back as x. For
    // example, 6.5 gives "6.5" and 0.5 gives "0.5", which is shortened below to ".5"; -0.25
    // becomes "-.25".
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    if (s.startsWith(u"0."))
        s.remove(0, 1);
    else if (s.startsWith(u"-0."))
        s.remove(1, 1);
    return s;
}

QString OracleNumber::format(double x, const QString& maskText)
{
    const Mask m = parseMask(maskText);
    const int decimals = int(m.fraction.size());
    // Rounding happens before anything is counted, so the digit count and the sign both come from
    // the rounded value.
    const double rounded = round(x, decimals);
    auto [whole, fraction] = fixedDigits(std::fabs(rounded), decimals);
    const int slotCount = int(m.integer.count(u'9') + m.integer.count(u'0'));
    // For example, 123 with the mask '99' has 3 digits for 2 slots and gives "###".
    if (whole.size() > slotCount)
        return QString(m.width + 1, u'#');
    // A value that rounds to a whole 0 would otherwise leave only blanks, so one 0 is placed in
    // the rightmost slot. For example, 0.4 with '99' gives "  0".
    if (whole.isEmpty() && decimals == 0 && !m.integer.contains(u'0'))
        whole = u"0"_qs;
    QString body = integerPart(m, whole);
    if (!m.decimalMark.isNull()) {
        // FM drops trailing fraction zeros but keeps those up to the last '0' of the fraction
        // mask. For example, 'FM99.999' prints 1.5 as "1.5", while 'FM990D00' keeps "1,50".
        if (m.fill)
            while (fraction.size() > m.fraction.lastIndexOf(u'0') + 1 && fraction.endsWith(u'0'))
                fraction.chop(1);
        body += m.decimalMark + fraction;
    }
    // The minus sign goes just before the first non-blank so it touches the digits. A positive
    // value gets a blank in the sign position instead.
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
