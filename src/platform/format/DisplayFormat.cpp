/*
 * Turns numbers, dates and dataset values into display text, and turns the same formats into
 * spreadsheet format codes. The constructor splits the pattern into up to three sections on ';'
 * outside quotes and compiles each section into digit, point and literal tokens. The same pattern
 * also builds the DateFormat used for dates. formatNumber picks a section by sign and by whether
 * the value rounds to zero, and applySection fills that section's tokens from the digits toDecimal
 * produces. excelSection walks the same compiled tokens, so screen text and spreadsheet code come
 * from one compilation.
 */
#include "format/DisplayFormat.h"

#include "db/DateTime.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kobri::format
{

namespace
{

/// A non-negative value as decimal digits, rounded half away from zero to a number of decimals after being
/// read to 15 significant digits.
struct DecimalDigits {
    std::string integer;  // no leading zeros; empty for 0
    std::string fraction; // exactly the number of decimals asked for
    bool isZero() const
    {
        // Zero here means zero at the chosen number of decimals: 0.004 at two decimals gives
        // integer "" and fraction "00", so it counts as zero.
        return integer.find_first_not_of('0') == std::string::npos &&
               fraction.find_first_not_of('0') == std::string::npos;
    }
};

// Reads 15 significant digits from the scientific to_chars output (one digit, the point, then 14
// more), with pointPos counting the digits before the decimal point. It then cuts at pointPos +
// decimals and rounds on the first dropped digit. Example: 9.995 at two decimals gives digits
// 9995..., pointPos 1 and keep 3. The dropped '5' carries through all three nines, a '1' is
// prepended and pointPos becomes 2, giving integer "10" and fraction "00".
DecimalDigits toDecimal(double absValue, int decimals)
{
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific, 14);
    const std::string_view text(buf, size_t(res.ptr - buf));
    std::string digits;
    digits.push_back(text[0]);
    digits.append(text.substr(2, 14));
    // The exponent plus one counts the digits before the point. For 0.004 (4e-03) it is -2,
    // meaning two zeros sit between the point and the first digit.
    int pointPos = std::stoi(std::string(text.substr(text.find('e') + 1))) + 1;
    if (absValue == 0)
        pointPos = 1;

    const int keep = pointPos + decimals;
    if (keep < int(digits.size())) {
        // A negative keep puts every digit past the rounding place, so the value rounds down to
        // zero. A keep of zero rounds on the leading digit itself: 0.6 at no decimals empties the
        // digits, and the carry below prepends '1'.
        const bool up = keep >= 0 && digits[size_t(keep)] >= '5';
        digits.resize(size_t(std::max(keep, 0)));
        if (up) {
            int i = int(digits.size()) - 1;
            for (; i >= 0 && digits[size_t(i)] == '9'; --i)
                digits[size_t(i)] = '0';
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                // A carry out of the leading digit, or into an empty digit string, adds a new
                // digit in front, which is one more digit before the point.
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    } else {
        // With fewer digits than keep, zeros are appended so that integer and fraction can be cut
        // from keep characters.
        digits.append(size_t(keep) - digits.size(), '0');
    }

    DecimalDigits out;
    if (pointPos > 0) {
        out.integer = digits.substr(0, size_t(pointPos));
        out.fraction = digits.substr(size_t(pointPos));
    } else {
        // For a value below 1, the fraction gets -pointPos zeros before the kept digits. For
        // example, 0.005 at two decimals rounds to digits "1" with pointPos -1, so the fraction is
        // "01".
        out.fraction = std::string(size_t(-pointPos), '0') + digits;
    }
    // Cutting or padding to exactly decimals characters keeps the fraction aligned with the
    // section's decimal placeholders.
    out.fraction.resize(size_t(decimals), '0');
    const size_t firstSignificant = out.integer.find_first_not_of('0');
    // Leading zeros are dropped, so a value below 1 has an empty integer; applySection pads it
    // back to the section's minimum.
    out.integer.erase(0, firstSignificant == std::string::npos ? out.integer.size() : firstSignificant);
    return out;
}

// Wraps each run of literal characters in double quotes and writes each '"' as \" outside them, so
// no literal, '%' included, is read as a format code: ab"c becomes "ab"\""c".
QString quotedForExcel(const QString& literal)
{
    QString out;
    bool open = false;
    for (QChar c : literal) {
        if (c == QLatin1Char('"')) {
            if (open)
                out += QLatin1Char('"');
            open = false;
            out += QLatin1String("\\\"");
        } else {
            if (!open)
                out += QLatin1Char('"');
            open = true;
            out += c;
        }
    }
    if (open)
        out += QLatin1Char('"');
    return out;
}

} // namespace

NumberSeparators NumberSeparators::fromLocale(const QLocale& locale)
{
    // Only the first character of each locale separator string is kept.
    return {locale.decimalPoint().at(0), locale.groupSeparator().at(0)};
}

// A ';' inside '...' or "..." is text. Once two sections exist, any further ';' stays in the third
// section as a literal. Quote characters are kept in the section text because compileSection reads
// quoted literals itself.
DisplayFormat::DisplayFormat(const QString& pattern, NumberSeparators separators)
    : m_pattern(pattern), m_separators(separators), m_date(pattern.isEmpty() ? QString() : pattern)
{
    if (pattern.isEmpty())
        return;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            quote = c == quote ? QChar() : quote;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';') && m_sections.size() < 2) {
            m_sections.push_back(compileSection(current));
            current.clear();
            continue;
        }
        current += c;
    }
    m_sections.push_back(compileSection(current));
}

// Counts integer placeholders and takes the minimum integer digits from the first '0' onward, so
// "#,##0" gives 4 placeholders and a minimum of 1. The minimum decimals run up to the last '0'
// after the point, and the maximum counts all decimal placeholders. A ',' only turns grouping on
// and writes nothing. A second '.' becomes a literal, and an unclosed quote takes the rest of the
// section as text.
DisplayFormat::Section DisplayFormat::compileSection(QStringView text)
{
    Section s;
    bool afterPoint = false;
    int firstZero = -1;
    // Adjacent literal characters merge into one token.
    auto literal = [&](QStringView chars) {
        if (!s.tokens.empty() && s.tokens.back().kind == Token::Literal)
            s.tokens.back().text += chars;
        else
            s.tokens.push_back({Token::Literal, chars.toString()});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            const bool zero = c == QLatin1Char('0');
            s.tokens.push_back({Token::Digit, {}, zero});
            if (afterPoint) {
                ++s.maxDecimals;
                if (zero)
                    s.minDecimals = s.maxDecimals;
            } else {
                if (zero && firstZero < 0)
                    firstZero = s.intPlaceholders;
                ++s.intPlaceholders;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            s.tokens.push_back({Token::Point, {}});
        } else if (c == QLatin1Char(',')) {
            s.grouping = true;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            literal(text.mid(i + 1, stop - i - 1));
            i = stop;
        } else {
            literal(text.mid(i, 1));
        }
    }
    s.minIntDigits = firstZero < 0 ? 0 : s.intPlaceholders - firstZero;
    return s;
}

// A negative value uses the second section when that section exists and is not empty. Zero is
// decided after rounding at the chosen section's maxDecimals. With "0.00;(0.00)", -0.001 rounds to
// zero and is written by the first section as "0,00" without a sign, because a sign is added only
// when a negative value falls back to the first section.
QString DisplayFormat::formatNumber(double value) const
{
    if (m_sections.empty() || !std::isfinite(value))
        return formatGeneral(value);
    const bool negative = value < 0;
    const size_t wanted = negative ? 1 : 0;
    const bool ownSection = wanted < m_sections.size() && !m_sections[wanted].empty();
    const Section* section = ownSection ? &m_sections[wanted] : &m_sections[0];
    if (toDecimal(std::fabs(value), section->maxDecimals).isZero()) {
        const bool zeroSection = m_sections.size() > 2 && !m_sections[2].empty();
        return applySection(zeroSection ? m_sections[2] : m_sections[0], 0.0, false);
    }
    return applySection(*section, std::fabs(value), negative && section == &m_sections[0]);
}

QString DisplayFormat::applySection(const Section& section, double absValue, bool withSign) const
{
    // Integer digits are padded to minIntDigits, and trailing fraction zeros are trimmed down to
    // minDecimals, so '#' decimals vanish when not significant: 2.5 with "0.0#" gives fraction
    // "50", trimmed to "5".
    DecimalDigits d = toDecimal(absValue, section.maxDecimals);
    if (int(d.integer.size()) < section.minIntDigits)
        d.integer.insert(0, size_t(section.minIntDigits) - d.integer.size(), '0');
    while (int(d.fraction.size()) > section.minDecimals && d.fraction.back() == '0')
        d.fraction.pop_back();

    const int length = int(d.integer.size());
    QString out;
    out.reserve(32);
    if (withSign)
        out += QLatin1Char('-');
    auto digitAt = [&](int position) { // position counted from the right, 0 = units
        out += QLatin1Char(d.integer[size_t(length - 1 - position)]);
        // A separator follows each digit whose position is a nonzero multiple of three. 1234567
        // with "#,##0" writes 1, separator, 234, separator, 567.
        if (section.grouping && position > 0 && position % 3 == 0)
            out += m_separators.thousands;
    };
    int intIndex = 0, fracIndex = 0;
    bool afterPoint = false;
    for (const Token& t : section.tokens) {
        if (t.kind == Token::Literal) {
            out += t.text;
        } else if (t.kind == Token::Point) {
            afterPoint = true;
            // With no integer placeholders (".00"), the point token writes all integer digits
            // itself. The decimal separator appears only when fraction digits remain after
            // trimming.
            for (int p = section.intPlaceholders == 0 ? length - 1 : -1; p >= 0; --p)
                digitAt(p);
            if (!d.fraction.empty())
                out += m_separators.decimal;
        } else if (afterPoint) {
            if (fracIndex < int(d.fraction.size()))
                out += QLatin1Char(d.fraction[size_t(fracIndex)]);
            ++fracIndex;
        } else {
            const int position = section.intPlaceholders - 1 - intIndex++;
            // The first integer placeholder also writes every digit beyond the placeholders, so
            // 12345 with "00" still shows all five digits. A placeholder left of the number's
            // length writes nothing.
            for (int p = intIndex == 1 ? length - 1 : -1; p > position; --p)
                digitAt(p);
            if (position < length)
                digitAt(position);
        }
    }
    return out;
}

QString DisplayFormat::formatGeneral(double value) const
{
    // The 'g' form with 15 significant digits may use exponent notation for very large or very
    // small values; only the point is localized.
    QString text = QString::number(value, 'g', 15);
    return text.replace(QLatin1Char('.'), m_separators.decimal);
}

QString DisplayFormat::formatDate(double oleDate) const
{
    return m_pattern.isEmpty() ? (oleDate > 0 ? db::formatDateTime(oleDate) : QString()) : m_date.format(oleDate);
}

QString DisplayFormat::formatValue(const QVariant& value, db::FieldType type) const
{
    if (value.isNull())
        return {};
    switch (type) {
    case db::FieldType::DateTime:
        return formatDate(value.toDouble());
    case db::FieldType::Integer:
        // Integers under an empty pattern keep all their digits through toLongLong. With a pattern
        // they pass through double, as Float values do.
        return m_pattern.isEmpty() ? QString::number(value.toLongLong()) : formatNumber(value.toDouble());
    case db::FieldType::Float:
        return formatNumber(value.toDouble());
    case db::FieldType::Text:
        return value.toString();
    case db::FieldType::Unknown:
        break;
    }
    // For untyped fields, only Double, LongLong and Int variants are formatted as numbers; any
    // other type is shown in its string form.
    const int id = value.typeId();
    const bool numeric = id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::Int;
    return numeric ? formatNumber(value.toDouble()) : value.toString();
}

QString DisplayFormat::excelFormat(db::FieldType type) const
{
    if (type == db::FieldType::DateTime)
        return m_pattern.isEmpty() ? QStringLiteral("dd/mm/yyyy") : m_date.excelFormat();
    QStringList sections;
    // An empty section is written as a copy of the first one. An empty pattern has no sections and
    // gives an empty text.
    for (const Section& s : m_sections)
        sections << excelSection(s.empty() ? m_sections[0] : s);
    return sections.join(QLatin1Char(';'));
}

// A spreadsheet code needs only one ',' between integer placeholders to group. It is written after
// the first integer placeholder, or, when there is only one placeholder, a "#," goes before it:
// "Total:,0" becomes the quoted "Total:" followed by #,0.
QString DisplayFormat::excelSection(const Section& section)
{
    QString out;
    int intIndex = 0;
    bool afterPoint = false;
    for (const Token& t : section.tokens) {
        if (t.kind == Token::Literal) {
            out += quotedForExcel(t.text);
        } else if (t.kind == Token::Point) {
            afterPoint = true;
            out += QLatin1Char('.');
        } else {
            const bool first = !afterPoint && intIndex++ == 0;
            if (first && section.grouping && section.intPlaceholders == 1)
                out += QLatin1String("#,");
            out += t.zero ? QLatin1Char('0') : QLatin1Char('#');
            if (first && section.grouping && section.intPlaceholders > 1)
                out += QLatin1Char(',');
        }
    }
    return out;
}

} // namespace kobri::format
