#pragma once

#include "grid/filter/GridFilter.h"

#include <vector>

namespace kobri::grid
{

class GridModel;

/**
 * @brief Marks the dataset rows that pass every column filter of a grid, reading the model's open dataset
 * directly (see ColumnValues).
 *
 * A list of shown values lets through the rows that show one of them (blank rows when asked). A condition
 * compares by the column's type: numbers and dates by value (a date typed without time takes in the whole
 * day; equal numbers are those the column shows alike), texts by the grid's collation, letter case ignored;
 * "contains" and "begins with" look at the text shown, letter case ignored. A blank cell meets only
 * "different". A condition whose value cannot be read lets no row through.
 * @returns one flag per dataset row; empty when the dataset is closed.
 */
std::vector<bool> rowsPassing(const GridModel& model, const GridFilter& filter);

} // namespace kobri::grid
