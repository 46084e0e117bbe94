/*
 * Turns the text typed for a filter condition into a number that the row filter can compare.
 * Numbers are read with the locale's thousands and decimal separators, and dates become OLE day
 * counts through db::toOleDate. parseFilterValue picks the reader by field type, and any other
 * type accepts every text as 0.
 */
#include "grid/filter/FilterValue.h"

#include "db/DateTime.h"
#include "format/DisplayFormat.h"

#include <QRegularExpression>

namespace kobri::grid
{

namespace
{

std::optional<double> parseNumber(QString text)
{
    const format::NumberSeparators separators = format::NumberSeparators::fromLocale();
    text = text.trimmed();
    // A trailing percent sign is dropped before matching, so "15%" reads as 15, not 0,15.
    if (text.endsWith(QLatin1Char('%')))
        text = text.chopped(1).trimmed();
    const QString thousands = QRegularExpression::escape(QString(separators.thousands));
    const QString decimal = QRegularExpression::escape(QString(separators.decimal));
    // Either digits grouped in threes by the thousands separator or plain digits, then an optional
    // decimal part. With "." for thousands and "," for decimals, "1.234,56" and "1234,56" match,
    // but "12.34" does not, because a group needs exactly three digits.
    const QRegularExpression number(QStringLiteral("^-?(\\d{1,3}(%1\\d{3})+|\\d+)(%2\\d+)?$").arg(thousands, decimal));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    // Thousands separators must go before the decimal one becomes '.', or a "." thousands
    // separator would erase the decimal point just written: "1.234,56" becomes "1234,56" and then
    // "1234.56".
    text.remove(separators.thousands).replace(separators.decimal, QLatin1Char('.'));
    return text.toDouble();
}

std::optional<double> parseDate(const QString& text)
{
    static const QRegularExpression date(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch match = date.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // QDate takes year, month and day, so captures 3, 2 and 1 map "dd/mm/yyyy". Missing time
    // captures are empty and read as 0, giving midnight, and an impossible day such as
    // "31/02/2024" fails the validity check below.
    const QDate day(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    return db::toOleDate(QDateTime(day, time));
}

} // namespace

std::optional<double> parseFilterValue(const QString& text, db::FieldType type)
{
    switch (type) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
        return parseNumber(text);
    case db::FieldType::DateTime:
        return parseDate(text);
    // Text and Unknown columns land here, so every typed text counts as valid for them.
    default:
        return 0.0;
    }
}

} // namespace kobri::grid
