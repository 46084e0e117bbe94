#pragma once

#include <QSqlDatabase>

typedef struct pg_conn PGconn;

namespace kobri::hostdb::server {

/// The libpq handle of an open connection to a PostgreSQL server. @throws db::DbError for any other connection.
PGconn* handleOf(const QSqlDatabase& db);

/// Runs statements as one transaction: all of them or, on an error, none. @throws db::DbError with the server's text
void runInTransaction(PGconn* connection, const QString& statements);

/// Creates the host database on the server, replacing the one it holds: the schemas of ServerSchema with their
/// tables, views, indexes and reference rows, the server functions (server_functions.sql) and the dialect's
/// functions. @throws db::DbError (nothing changes then)
void createSchema(const QSqlDatabase& db);

/// Stores the password of a database role as a salted hash, replacing the one it had. @throws db::DbError
void setRolePassword(const QSqlDatabase& db, const QString& role, const QString& password);

} // namespace kobri::hostdb::server
