#pragma once

#include "db/Heartbeat.h"
#include "db/ParamParser.h"
#include "db/ResultSet.h"

#include <QSqlDatabase>
#include <memory>
#include <vector>

namespace kobri::db {

/**
 * @brief Runs statements on one open Qt Sql connection, the way its engine takes them: the embedded engine gets the
 * Oracle text rewritten for SQLite through the sqlite3 API (sqlite/), a PostgreSQL server gets it rewritten for it
 * through libpq (postgres/), ODBC gets it unchanged (odbc/). Everything above talks to this interface only.
 */
class Connection {
public:
    virtual ~Connection() = default;
    /**
     * Runs one call of a statement.
     * @param values one value per distinct parameter name, in the order of sql.names.
     * @param pulse called at short intervals from inside the engine while the statement runs (Heartbeat); when it
     * returns true the engine stops the statement (the file's interrupt, the server's cancel request), undoes the
     * call and keeps the connection usable.
     * @throws DbError; StatementCancelled once the pulse stopped it
     */
    virtual ResultSet run(const ParsedSql& sql, const std::vector<ParamValue>& values, const Pulse& pulse) = 0;
    ResultSet run(const ParsedSql& sql, const std::vector<ParamValue>& values) { return run(sql, values, {}); }
    virtual bool isEmbedded() const = 0;

    /// A connection object for an open Qt Sql connection, chosen by its driver (QSQLITE, QPSQL or QODBC).
    /// @throws DbError when the connection is not open, or when the engine refuses to set the session up
    static std::unique_ptr<Connection> over(const QSqlDatabase& db);
};

} // namespace kobri::db
