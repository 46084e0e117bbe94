/*
 * Writes a grid filter as the sentence shown in the filter bar, and checks whether a custom
 * condition's values can be read as the column's type. describeFilter walks the map in ascending
 * column key order. It describes each column either as a list of shown values or as one condition,
 * then joins the parts with the localizer's "and". Numbers and dates are rewritten with the
 * column's display format, so the sentence shows them as the grid does.
 */
#include "grid/filter/GridFilter.h"

#include "db/DateTime.h"
#include "grid/GridModel.h"
#include "grid/Localizer.h"
#include "grid/filter/FilterValue.h"

namespace kobri::grid
{

namespace
{

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool isTextColumn(db::FieldType type)
{
    // Unknown columns are treated as text, so their values are quoted like text values.
    return type == db::FieldType::Text || type == db::FieldType::Unknown;
}

/// A value of a condition as the filter bar writes it: texts quoted, numbers and dates as the column shows them.
QString operandText(const QString& typed, FilterOperator op, const GridModel& model, int column)
{
    const db::FieldType type = model.fieldType(column);
    // Contains and begins-with compare texts even on number or date columns, so their operand is
    // quoted exactly as typed.
    if (isTextColumn(type) || comparesText(op))
        return quoted(typed);
    const std::optional<double> value = parseFilterValue(typed, type);
    if (!value)
        return typed;
    if (type == db::FieldType::DateTime)
        return db::formatDateTime(*value);
    // Numbers go through the column's display format, so the description matches what the cells
    // show; trimming removes padding the format may add.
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
    // The last value is split off to be joined by "or": ["A", "B", "C"] becomes `"A", "B" or "C"`,
    // a single value stands alone, and an empty list leaves "caption = " with nothing after it.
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
    // Reached only for an operator value outside the enum; the caption alone is returned.
    return caption;
}

} // namespace

bool comparesText(FilterOperator op)
{
    return op == FilterOperator::Contains || op == FilterOperator::BeginsWith;
}

bool isValidCondition(const FilterCondition& condition, db::FieldType type)
{
    // Contains and begins-with accept any text, even on number or date columns.
    if (comparesText(condition.op))
        return true;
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
