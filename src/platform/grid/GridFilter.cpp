/*
 * Parses typed filter values and writes a grid filter as readable text. Numbers are parsed with
 * the locale's separators, and dates as day/month/year with an optional time. Both become doubles
 * (dates as OLE dates), which isValidCondition uses to accept or refuse a condition.
 * describeFilter joins the columns' parts with the localized "and": a condition is written with
 * its operator, a value list as values joined by commas with a final "or".
 */
#include "grid/GridFilter.h"

#include "db/DateTime.h"
#include "grid/DisplayFormat.h"
#include "grid/GridModel.h"
#include "grid/Localizer.h"

#include <QRegularExpression>

namespace kobri::grid
{

namespace
{

std::optional<double> parseNumber(QString text)
{
    const NumberSeparators separators = NumberSeparators::fromLocale();
    text = text.trimmed();
    // A trailing percent sign is ignored and the value is not scaled, so "12 %" reads as 12.
    if (text.endsWith(QLatin1Char('%')))
        text = text.chopped(1).trimmed();
    const QString thousands = QRegularExpression::escape(QString(separators.thousands));
    const QString decimal = QRegularExpression::escape(QString(separators.decimal));
    // Thousands separators are accepted only in full groups of three: with '.' and ',' as
    // separators, "1.234,5" matches but "12.34" does not; a plain run of digits always matches.
    const QRegularExpression number(QStringLiteral("^-?(\\d{1,3}(%1\\d{3})+|\\d+)(%2\\d+)?$").arg(thousands, decimal));
    if (!number.match(text).hasMatch())
        return std::nullopt;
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
    // The captures run day, month, year, while QDate takes year, month, day; missing time captures
    // read as 0, so a date alone means midnight.
    const QDate day(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    // Out-of-range parts such as day 31 of month 2 or hour 25 are refused rather than rolled over.
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    return db::toOleDate(QDateTime(day, time));
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool isTextColumn(db::FieldType type)
{
    return type == db::FieldType::Text || type == db::FieldType::Unknown;
}

/// A value of a condition as the filter bar writes it: texts quoted, numbers and dates as the column shows them.
QString operandText(const QString& typed, FilterOperator op, const GridModel& model, int column)
{
    const db::FieldType type = model.fieldType(column);
    // Texts are quoted as typed. Other values are parsed and written in the column's format, or
    // left as typed when they do not parse.
    if (isTextColumn(type) || comparesText(op))
        return quoted(typed);
    const std::optional<double> value = parseFilterValue(typed, type);
    if (!value)
        return typed;
    if (type == db::FieldType::DateTime)
        return db::formatDateTime(*value);
    return model.displayFormat(column).formatValue(*value, type).trimmed();
}

QString describeValues(const ColumnFilter& filter, const QString& caption, bool textColumn)
{
    const Localizer& texts = Localizer::instance();
    QStringList values;
    for (const QString& value : filter.shownValues)
        values << (textColumn ? quoted(value) : value);
    if (filter.blanks)
        values << texts.text(GridText::FilterBlanks);
    // The last value is split off so that the list reads "a", "b" or "c", while a single value
    // stands alone.
    const QString last = values.isEmpty() ? QString() : values.takeLast();
    const QString list = values.isEmpty()
                             ? last
                             : values.join(QStringLiteral(", ")) + QLatin1Char(' ') + texts.text(GridText::FilterOr) +
                                   QLatin1Char(' ') + last;
    return caption + QStringLiteral(" = ") + list;
}

QString describeCondition(const FilterCondition& condition, const QString& caption, const GridModel& model,
                          int column)
{
    const Localizer& texts = Localizer::instance();
    const QString value = operandText(condition.value, condition.op, model, column);
    switch (condition.op) {
    case FilterOperator::Equal:
        return caption + QStringLiteral(" = ") + value;
    case FilterOperator::NotEqual:
        return caption + QStringLiteral(" <> ") + value;
    case FilterOperator::Less:
        return caption + QStringLiteral(" < ") + value;
    case FilterOperator::Greater:
        return caption + QStringLiteral(" > ") + value;
    case FilterOperator::Between:
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(caption, texts.text(GridText::FilterBetween), value, texts.text(GridText::FilterAnd),
                 operandText(condition.secondValue, condition.op, model, column));
    case FilterOperator::Contains:
        return QStringLiteral("%1 %2 %3").arg(caption, texts.text(GridText::FilterContains), value);
    case FilterOperator::BeginsWith:
        return QStringLiteral("%1 %2 %3").arg(caption, texts.text(GridText::FilterBeginsWith), value);
    }
    return caption;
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
    default:
        // Any other type accepts every text as 0, so conditions on such columns always count as
        // valid.
        return 0.0;
    }
}

bool comparesText(FilterOperator op)
{
    return op == FilterOperator::Contains || op == FilterOperator::BeginsWith;
}

bool isValidCondition(const FilterCondition& condition, db::FieldType type)
{
    if (comparesText(condition.op))
        return true;
    // Only Between needs a second value; Contains and BeginsWith returned earlier with nothing
    // parsed.
    const bool secondValid =
        condition.op != FilterOperator::Between || parseFilterValue(condition.secondValue, type).has_value();
    return parseFilterValue(condition.value, type).has_value() && secondValid;
}

QString describeFilter(const GridFilter& filter, const GridModel& model)
{
    QStringList parts;
    for (const auto& [column, columnFilter] : filter) {
        const QString& caption = model.column(column).caption;
        parts << (columnFilter.condition
                      ? describeCondition(*columnFilter.condition, caption, model, column)
                      : describeValues(columnFilter, caption, isTextColumn(model.fieldType(column))));
    }
    const QString conjunction = QLatin1Char(' ') + Localizer::instance().text(GridText::FilterAnd) + QLatin1Char(' ');
    return parts.join(conjunction);
}

} // namespace kobri::grid
