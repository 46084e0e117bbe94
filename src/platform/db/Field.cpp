/*
 * Reads one cell of a ResultSet through typed conversions; each conversion checks for null first
 * and returns empty text or zero, then picks the ResultSet accessor by the column type or by
 * whether the cell holds text.
 */
#include "db/Field.h"

#include "db/DateTime.h"
#include "db/ResultSet.h"

#include <cmath>

namespace kobri::db {

const ColumnInfo& Field::info() const
{
    return m_result->columns()[size_t(m_column)];
}

bool Field::isNull() const
{
    return m_row < 0 || m_result->isNull(m_row, m_column);
}

bool Field::holdsText() const
{
    return m_row >= 0 && m_result->holdsText(m_row, m_column);
}

QVariant Field::value() const
{
    return m_row < 0 ? QVariant() : m_result->value(m_row, m_column);
}

QString Field::asString() const
{
    if (isNull())
        return {};
    switch (type()) {
    case FieldType::DateTime:
        return formatDateTime(m_result->number(m_row, m_column));
    case FieldType::Float:
        // Fifteen significant digits in 'g' format, so 0.1 prints as "0.1" rather than showing its
        // binary rounding tail.
        return QString::number(m_result->number(m_row, m_column), 'g', 15);
    default:
        return m_result->text(m_row, m_column);
    }
}

qint64 Field::asInteger() const
{
    if (isNull())
        return 0;
    // A text cell in a numeric column is read by parsing its trimmed text; text that is not a
    // number gives 0.
    if (holdsText())
        return m_result->text(m_row, m_column).trimmed().toLongLong();
    const QVariant v = m_result->value(m_row, m_column);
    // Doubles round to the nearest integer, half away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    return v.toLongLong();
}

double Field::asFloat() const
{
    return isNull() ? 0.0 : m_result->number(m_row, m_column);
}

double Field::asDateTime() const
{
    if (isNull())
        return 0.0;
    if (holdsText()) {
        double ole = 0;
        return isoToOle(m_result->text(m_row, m_column), ole) ? ole : 0.0;
    }
    return m_result->number(m_row, m_column);
}

QVariant Field::asVariant() const
{
    if (isNull())
        return {};
    if (type() == FieldType::DateTime)
        return fromOleDate(m_result->number(m_row, m_column));
    return m_result->value(m_row, m_column);
}

} // namespace kobri::db
