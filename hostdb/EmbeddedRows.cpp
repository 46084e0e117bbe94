/*
 * Builds one prepared INSERT per table, with numbered placeholders in column order. Each row's
 * values are bound by position, so every row must list them in the same order as the columns.
 */
#include "EmbeddedRows.h"

#include "Statement.h"

namespace kobri::hostdb
{

namespace
{

class InsertStatement : public RowSink
{
public:
    InsertStatement(sqlite3* db, const QByteArray& sql) : m_statement(db, sql.constData()) {}

    void insert(const QVariantList& values) override
    {
        for (int i = 0; i < values.size(); ++i)
            m_statement.bind(i + 1, values[i]);
        m_statement.step();
        // Resetting after the step lets the next row reuse the same compiled statement.
        m_statement.reset();
    }

private:
    Statement m_statement;
};

} // namespace

std::unique_ptr<RowSink> EmbeddedRows::sink(const QString& table, const QStringList& columns)
{
    QStringList marks;
    // Three columns, for example, give "?1, ?2, ?3".
    for (qsizetype i = 1; i <= columns.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return std::make_unique<InsertStatement>(m_db, sql.toUtf8());
}

} // namespace kobri::hostdb
