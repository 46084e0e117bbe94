#pragma once

#include "RowWriter.h"

struct sqlite3;

namespace kobri::hostdb
{

/// The embedded file's tables, each filled through one prepared INSERT.
class EmbeddedRows : public RowTarget
{
public:
    explicit EmbeddedRows(sqlite3* db) : m_db(db) {}
    std::unique_ptr<RowSink> sink(const QString& table, const QStringList& columns) override;

private:
    sqlite3* m_db;
};

} // namespace kobri::hostdb
