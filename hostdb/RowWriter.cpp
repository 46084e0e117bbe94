#include "RowWriter.h"

#include "db/DbError.h"

namespace kobri::hostdb
{

RowWriter::RowWriter(sqlite3* db, const QString& table, const QStringList& columns)
    : m_columnCount(int(columns.size())), m_statement(db, statementFor(table, columns).constData())
{
}

QByteArray RowWriter::statementFor(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (qsizetype i = 1; i <= columns.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
        .toUtf8();
}

void RowWriter::insert(const QVariantList& values)
{
    if (values.size() != m_columnCount)
        throw db::DbError(
            QStringLiteral("Número de valores (%1) difere do de colunas (%2)").arg(values.size()).arg(m_columnCount));
    for (int i = 0; i < m_columnCount; ++i)
        m_statement.bind(i + 1, values[i]);
    m_statement.step();
    m_statement.reset();
}

} // namespace kobri::hostdb
