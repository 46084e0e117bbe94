#pragma once

#include <QSqlDatabase>
#include <functional>

typedef struct pg_conn PGconn;

namespace kobri::hostdb {
class RowTarget;
}

namespace kobri::hostdb::server {

/// The libpq handle of an open connection to a PostgreSQL server. @throws db::DbError for any other connection.
PGconn* handleOf(const QSqlDatabase& db);

/// Whether the database holds any of the schemas of ServerSchema. @throws db::DbError
bool holdsHostSchemas(const QSqlDatabase& db);

/// Creates the host database on the server, replacing the one it holds: the schemas of ServerSchema with their
/// tables, views, indexes and reference rows, the server functions (server_functions.sql) and the dialect's
/// functions. @throws db::DbError (nothing changes then)
void createSchema(const QSqlDatabase& db);

/// Fills the demo data that @p generate writes, through COPY, in one transaction; the tables that number their rows
/// continue after the rows written. @throws db::DbError (nothing is kept then)
void seed(const QSqlDatabase& db, const std::function<void(RowTarget&)>& generate);

/// Stores the password of a database role as a salted hash, replacing the one it had. @throws db::DbError
void setRolePassword(const QSqlDatabase& db, const QString& role, const QString& password);

} // namespace kobri::hostdb::server
