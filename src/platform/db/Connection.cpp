/*
 * Chooses the engine-specific Connection for an open Qt connection by probing it for native
 * handles.
 */
#include "db/Connection.h"

#include "db/DbError.h"
#include "db/odbc/OdbcConnection.h"
#include "db/postgres/PostgresConnection.h"
#include "db/sqlite/SqliteConnection.h"

namespace kobri::db {

std::unique_ptr<Connection> Connection::over(const QSqlDatabase& db)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("The connection \"%1\" is not open").arg(db.connectionName()));
    // A native SQLite handle is tried first, then a libpq one; a connection that yields neither
    // falls to ODBC.
    if (sqlite3* handle = sqliteHandle(db))
        return std::make_unique<SqliteConnection>(handle);
    if (PGconn* handle = PostgresConnection::handleOf(db))
        return std::make_unique<PostgresConnection>(handle);
    return std::make_unique<OdbcConnection>(db);
}

} // namespace kobri::db
