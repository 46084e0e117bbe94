/*
 * Opens the table's sink once, at construction, and passes each row to it after checking its
 * width.
 */
#include "RowWriter.h"

#include "db/DbError.h"

namespace kobri::hostdb
{

RowWriter::RowWriter(RowTarget& target, const QString& table, const QStringList& columns)
    : m_columnCount(int(columns.size())), m_sink(target.sink(table, columns))
{
}

void RowWriter::insert(const QVariantList& values)
{
    // Three values for four columns throw here, before anything reaches the sink.
    if (values.size() != m_columnCount)
        throw db::DbError(
            QStringLiteral("Número de valores (%1) difere do de colunas (%2)").arg(values.size()).arg(m_columnCount));
    m_sink->insert(values);
}

} // namespace kobri::hostdb
