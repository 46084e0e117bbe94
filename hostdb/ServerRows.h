#pragma once

#include "RowWriter.h"

#include <QByteArray>
#include <vector>

typedef struct pg_conn PGconn;

namespace kobri::hostdb
{

/**
 * @brief The server's tables, filled with COPY ... FROM STDIN through libpq: the rows of each table gather in its
 * own buffer, which goes to the server when it grows large and at finish(). Values are written as the embedded file
 * stores them: numbers in their shortest exact form, dates as 'YYYY-MM-DD HH:MM:SS'.
 */
class ServerRows : public RowTarget
{
public:
    explicit ServerRows(PGconn* connection) : m_connection(connection) {}
    std::unique_ptr<RowSink> sink(const QString& table, const QStringList& columns) override;
    /// Sends the rows still gathered. @throws db::DbError
    void finish();

    /// One table's COPY statement and the rows gathered for it.
    struct Table {
        QByteArray copy;
        QByteArray rows;
    };
    /// Sends the table's gathered rows. @throws db::DbError with the server's text
    void send(Table& table);

private:
    PGconn* m_connection;
    std::vector<std::unique_ptr<Table>> m_tables;
};

} // namespace kobri::hostdb
