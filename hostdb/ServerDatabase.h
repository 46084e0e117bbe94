#pragma once

#include <QSqlDatabase>

typedef struct pg_conn PGconn;

namespace kobri::hostdb::server {

/// The libpq handle of an open connection to a PostgreSQL server. @throws db::DbError for any other connection.
PGconn* handleOf(const QSqlDatabase& db);

/// Runs statements as one transaction: all of them or, on an error, none. @throws db::DbError with the server's text
void runInTransaction(PGconn* connection, const QString& statements);

/// Creates the host database on the server, replacing the one it holds: the schemas of ServerSchema with their
/// tables, views, indexes and reference rows, and the dialect's functions. @throws db::DbError (nothing changes then)
void createSchema(const QSqlDatabase& db);

} // namespace kobri::hostdb::server
