/*
 * Chooses the engine for a host database connection by probing its native handle: SQLite gives the
 * embedded engine, a PostgreSQL handle the server engine.
 */
#include "HostEngine.h"

#include "EmbeddedEngine.h"
#include "ServerDatabase.h"
#include "db/DbError.h"
#include "db/postgres/PostgresConnection.h"
#include "db/sqlite/SqliteConnection.h"

namespace kobri::hostdb {

std::unique_ptr<HostEngine> HostEngine::of(const QSqlDatabase& db)
{
    if (sqlite3* file = db::sqliteHandle(db))
        return std::make_unique<EmbeddedEngine>(file);
    if (db::PostgresConnection::handleOf(db))
        return std::make_unique<server::ServerEngine>(db);
    // Any other connection throws, so of() never returns null.
    throw db::DbError(QStringLiteral("A conexão '%1' não é do banco embutido nem de um servidor PostgreSQL")
                          .arg(db.connectionName()));
}

} // namespace kobri::hostdb
