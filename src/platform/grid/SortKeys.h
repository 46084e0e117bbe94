#pragma once

#include "db/Field.h"

#include <QCollator>
#include <vector>

namespace kobri::db {
class ResultSet;
}

namespace kobri::grid {

/**
 * @brief The rows of a fetched result in the order of one of its fields, by a stable sort: rows with equal
 * keys keep their order, in both directions. Nulls come first in ascending order. Text fields are ordered by
 * the collator, each distinct text collated once; all others by their numeric value (dates are day counts).
 */
std::vector<int> sortedRows(const db::ResultSet& result, int field, db::FieldType type, Qt::SortOrder order,
                            const QCollator& collator);

} // namespace kobri::grid
