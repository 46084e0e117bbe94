/*
 * Computes a pass flag per row for a whole grid filter. For each filtered column, ColumnValues
 * gives the distinct values and each row's value index. passingValues judges every distinct value
 * once, plus one extra entry for null cells, and each row then looks up its verdict by index, so
 * parsing and comparing happen per distinct value, not per row. Flags start true, and each column
 * filter can only clear them, which gives the "all must pass" rule.
 */
#include "grid/filter/RowFilter.h"

#include "grid/GridModel.h"
#include "grid/filter/ColumnValues.h"
#include "grid/filter/FilterValue.h"

#include <QCollator>
#include <QSet>
#include <cmath>

namespace kobri::grid
{

namespace
{

/// A condition with its values read once for the column's type.
class ConditionTest
{
public:
    // Both operands are parsed even outside Between; an unread operand becomes 0 and validity is
    // decided by isValidCondition.
    ConditionTest(const FilterCondition& condition, const ColumnValues& values, const format::DisplayFormat& format)
        : m_condition(condition), m_values(values)
    {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
        const std::optional<double> first = parseFilterValue(condition.value, values.type());
        const std::optional<double> second = parseFilterValue(condition.secondValue, values.type());
        m_valid = isValidCondition(condition, values.type());
        m_first = first.value_or(0);
        m_second = second.value_or(0);
        // Both operands being whole day counts means no time was typed. Cells are then floored to
        // their day, so "= 05/03/2024" finds a cell at 05/03/2024 14:30. For operators other than
        // Between the second operand is 0, which is whole.
        m_byDay = values.type() == db::FieldType::DateTime && m_first == std::floor(m_first) &&
                  m_second == std::floor(m_second);
        if (isNumber())
            m_firstShown = format.formatValue(m_first, values.type());
    }

    bool passes(int value) const
    {
        if (!m_valid)
            return false;
        // Index -1 stands for a null cell, which passes only "different".
        if (value < 0)
            return m_condition.op == FilterOperator::NotEqual;
        if (comparesText(m_condition.op))
            return matchesShown(m_values.shown(value));
        const int order = compare(value, m_condition.value, m_first);
        switch (m_condition.op) {
        case FilterOperator::Equal:
            return order == 0;
        case FilterOperator::NotEqual:
            return order != 0;
        case FilterOperator::Less:
            return order < 0;
        case FilterOperator::Greater:
            return order > 0;
        case FilterOperator::Between:
            // Between includes both limits.
            return order >= 0 && compare(value, m_condition.secondValue, m_second) <= 0;
        default:
            return false;
        }
    }

private:
    bool isNumber() const
    {
        return m_values.type() == db::FieldType::Integer || m_values.type() == db::FieldType::Float;
    }

    bool matchesShown(const QString& shown) const
    {
        return m_condition.op == FilterOperator::Contains ? shown.contains(m_condition.value, Qt::CaseInsensitive)
                                                          : shown.startsWith(m_condition.value, Qt::CaseInsensitive);
    }

    /// The value against an operand: negative, zero or positive.
    int compare(int value, const QString& operandText, double operand) const
    {
        switch (m_values.type()) {
        case db::FieldType::Integer:
        case db::FieldType::Float:
            // Equal numbers are those shown alike, so that "= 0,123" finds the cost shown as 0,123.
            if (m_condition.op == FilterOperator::Equal || m_condition.op == FilterOperator::NotEqual)
                return m_values.shown(value) == m_firstShown ? 0 : 1;
            return threeWay(m_values.number(value), operand);
        case db::FieldType::DateTime: {
            const double date = m_values.number(value);
            return threeWay(m_byDay ? std::floor(date) : date, operand);
        }
        default:
            // Text columns compare the raw text with the operand as typed, using the
            // case-insensitive collator.
            return m_collator.compare(m_values.text(value), operandText);
        }
    }

    static int threeWay(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

    const FilterCondition& m_condition;
    const ColumnValues& m_values;
    QCollator m_collator;
    bool m_valid = false;
    double m_first = 0;
    double m_second = 0;
    bool m_byDay = false;
    QString m_firstShown;
};

/// Whether each distinct value of the column passes its filter; the last entry stands for null cells.
std::vector<bool> passingValues(const ColumnFilter& filter, const ColumnValues& values,
                                const format::DisplayFormat& format)
{
    // One entry per distinct value, plus one at the end for null cells.
    std::vector<bool> passing(size_t(values.count()) + 1);
    if (filter.condition) {
        const ConditionTest test(*filter.condition, values, format);
        for (int value = 0; value < values.count(); ++value)
            passing[size_t(value)] = test.passes(value);
        passing.back() = test.passes(-1);
    } else {
        const QSet<QString> chosen(filter.shownValues.begin(), filter.shownValues.end());
        for (int value = 0; value < values.count(); ++value) {
            const QString& shown = values.shown(value);
            // A non-null value shown as empty follows the blanks flag, like a null cell, rather
            // than the chosen list.
            passing[size_t(value)] = shown.isEmpty() ? filter.blanks : chosen.contains(shown);
        }
        passing.back() = filter.blanks;
    }
    return passing;
}

} // namespace

std::vector<bool> rowsPassing(const GridModel& model, const GridFilter& filter)
{
    // Every row starts passing, so an empty filter lets all rows through.
    std::vector<bool> passing(size_t(model.rowCount()), true);
    for (const auto& [column, columnFilter] : filter) {
        const ColumnValues values(model, column);
        const std::vector<bool> valuePasses = passingValues(columnFilter, values, model.displayFormat(column));
        const size_t nullEntry = valuePasses.size() - 1;
        for (int row = 0; row < values.rowCount(); ++row) {
            const int value = values.valueOf(row);
            // A value index of -1 (a null cell) maps to the extra null entry.
            if (!valuePasses[value < 0 ? nullEntry : size_t(value)])
                passing[size_t(row)] = false;
        }
        if (values.rowCount() == 0 && !valuePasses[nullEntry]) // a column without field is blank on every row
            std::fill(passing.begin(), passing.end(), false);
    }
    return passing;
}

} // namespace kobri::grid
