#pragma once

#include "db/Connection.h"

#include <functional>
#include <memory>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace kobri::db {

/**
 * @brief Runs the library's Oracle statements on the host database on a PostgreSQL server, through the libpq handle
 * of an open QPSQL connection: each statement is written for the server by the dialect adapter, its parameters go
 * with their types (numbers as numeric, dates as timestamp, texts left for the server to read as literals), an empty
 * text is null, and the statements of one call are all or nothing.
 */
class PostgresConnection : public Connection {
public:
    /// Sets the session up for the statements as they are written for the server (search path, no compiling to
    /// machine code) and makes the dialect's functions when the server holds none or another build's. @throws DbError
    explicit PostgresConnection(PGconn* connection);

    bool isEmbedded() const override { return false; }
    using Connection::run;
    /// The statements go to the server without waiting for it; the connection then waits on its socket and pulses
    /// meanwhile, and a pulse that asks to stop sends the server a cancel request and reads the statement's end off.
    /// @throws DbError with the server's message, worded as Oracle words it where Oracle has a code for it.
    ResultSet run(const ParsedSql& sql, const std::vector<ParamValue>& values, const Pulse& pulse) override;

    /// The libpq handle behind an open QPSQL connection (nullptr for other drivers).
    static PGconn* handleOf(const QSqlDatabase& db);

private:
    void runOne(const QString& text, const std::vector<int>& parameters, const std::vector<ParamValue>& values,
                ResultSet* result, Heartbeat& heartbeat);
    /// The result of the statement sent, read as it arrives. @throws StatementCancelled when the heartbeat stops it
    std::unique_ptr<pg_result, void (*)(pg_result*)> awaitResult(Heartbeat& heartbeat);
    /// Waits until the socket has something to read, at most @p timeoutMs (-1: no limit).
    void waitForSocket(int timeoutMs);
    /// Asks the server to stop the statement, reads its end off and raises the cancel.
    [[noreturn]] void cancelRunning();
    void bringDialectUpToDate();
    /// Runs @p work inside the caller's transaction (under @p savepoint) or in a transaction of its own.
    void allOrNothing(const char* savepoint, const std::function<void()>& work);
    /// The first column of the first row, empty for none or null.
    QByteArray firstValue(const char* sql);
    void execute(const char* sql);

    PGconn* m_connection;
};

} // namespace kobri::db
