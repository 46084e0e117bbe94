#pragma once

#include "db/Field.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace kobri::grid
{

class GridModel;

/// How a custom condition compares a column's values with the value typed.
enum class FilterOperator { Equal, NotEqual, Less, Greater, Between, Contains, BeginsWith };

/// A custom condition on one column: the operator and the value(s) as the user typed them.
struct FilterCondition {
    FilterOperator op = FilterOperator::Equal;
    QString value;
    QString secondValue; ///< upper limit of Between, inclusive
};

/**
 * @brief What one column lets through: either the rows that show one of a list of texts (blank rows when
 * `blanks` is set), or the rows that meet a custom condition.
 */
struct ColumnFilter {
    QStringList shownValues;
    bool blanks = false;
    std::optional<FilterCondition> condition;

    static ColumnFilter ofValues(QStringList values, bool blanks = false) { return {std::move(values), blanks, {}}; }
    static ColumnFilter ofCondition(FilterCondition condition) { return {{}, false, std::move(condition)}; }
};

/// The filter of a grid: a filter per grid column, all of which a row must pass. Empty: every row shows.
using GridFilter = std::map<int, ColumnFilter>;

/// True when the operator compares texts whatever the column's type (contains, begins with).
bool comparesText(FilterOperator op);

/// True when every value the condition needs can be read as the column's type.
bool isValidCondition(const FilterCondition& condition, db::FieldType type);

/**
 * @brief The filter in words, in the localizer's language, e.g. `Transportadora = "X" e Peso entre 1.000,00
 * e 2.000,00`: columns in the order they were added to the grid, texts quoted, numbers and dates written with the
 * column's format.
 */
QString describeFilter(const GridFilter& filter, const GridModel& model);

} // namespace kobri::grid
