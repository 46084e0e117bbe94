#pragma once

#include "db/Field.h"

#include <QString>
#include <optional>

namespace kobri::grid
{

/**
 * @brief A value typed for a condition, read as the column's type compares it: a number in the Brazilian
 * notation ("1.234,56", "1234,56", "-5", a trailing "%" allowed) or a date "dd/mm/yyyy" with an optional
 * time "hh:mm" or "hh:mm:ss" (as an OLE day count). Text columns take any text (read as 0).
 * @returns nothing when the text is not a value of that type.
 */
std::optional<double> parseFilterValue(const QString& text, db::FieldType type);

} // namespace kobri::grid
