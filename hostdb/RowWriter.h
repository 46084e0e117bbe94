#pragma once

#include "Statement.h"

#include <QStringList>
#include <QVariantList>

namespace kobri::hostdb
{

/// Inserts rows into one table through one prepared statement, the fast path of the seed generator.
class RowWriter
{
public:
    RowWriter(sqlite3* db, const QString& table, const QStringList& columns);
    /// @param values one per column, in the order given to the constructor.
    void insert(const QVariantList& values);

private:
    static QByteArray statementFor(const QString& table, const QStringList& columns);

    int m_columnCount;
    Statement m_statement;
};

} // namespace kobri::hostdb
