#pragma once

#include <QStringList>
#include <QVariantList>
#include <memory>

namespace kobri::hostdb
{

/// Takes the rows of one table, each with one value per column in the order the target was given.
class RowSink
{
public:
    virtual ~RowSink() = default;
    virtual void insert(const QVariantList& values) = 0;
};

/// Where the seed generator's rows go: the embedded file (EmbeddedRows) or a PostgreSQL server (ServerRows).
class RowTarget
{
public:
    virtual ~RowTarget() = default;
    /// @param table the embedded name, SCHEMA__TABLE. @throws db::DbError
    virtual std::unique_ptr<RowSink> sink(const QString& table, const QStringList& columns) = 0;
};

/// Inserts rows into one table of a target, the fast path of the seed generator.
class RowWriter
{
public:
    RowWriter(RowTarget& target, const QString& table, const QStringList& columns);
    /// @param values one per column, in the order given to the constructor. @throws db::DbError
    void insert(const QVariantList& values);

private:
    int m_columnCount;
    std::unique_ptr<RowSink> m_sink;
};

} // namespace kobri::hostdb
