#pragma once

#include "db/dialect/SqlTree.h"

namespace kobri::db::dialect {

/**
 * @brief Makes the order of the windows that tell tied rows apart (ROW_NUMBER, LAG, LEAD) definite, the same on every
 * engine. Oracle leaves the order of rows that tie in a window's ORDER BY to the engine, so "row_number() = 1" may pick
 * a different row on each. Their order is completed with the plain columns the block selects ("alias.column"), in the
 * order of the select list, ascending with nulls last; a column already in the window's PARTITION BY or ORDER BY is
 * not repeated. Rows that still tie agree in every column the block selects by name.
 *
 * RANK, DENSE_RANK and the aggregates over an ordered window take tied rows together, so a tie-breaker would change
 * their results: they are left as written.
 */
void completeWindowOrders(SelectBlock& block);

} // namespace kobri::db::dialect
