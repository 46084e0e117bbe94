#pragma once

#include "HostEngine.h"

#include <QSqlDatabase>
#include <functional>

typedef struct pg_conn PGconn;

namespace kobri::hostdb::server {

/// The libpq handle of an open connection to a PostgreSQL server. @throws db::DbError for any other connection.
PGconn* handleOf(const QSqlDatabase& db);

/// Whether the database holds any of the schemas of ServerSchema. @throws db::DbError
bool holdsHostSchemas(const QSqlDatabase& db);

/**
 * Runs @p work (createSchema, seed...) as one transaction that replaces the host database on the server: readers
 * see the old data until it commits, then the new; when it fails or the process ends before, nothing changed. It
 * first takes every table of the host's schemas for itself, without ever waiting with some in hand for others (see
 * ServerDatabase.cpp), so consultations running alongside finish on the old data and those that start later wait
 * for the new. @throws Error in Portuguese when the tables stay in use too long or the server still breaks a
 * deadlock by failing the replacement; db::DbError for the rest
 */
void replaceAllOrNothing(const QSqlDatabase& db, const std::function<void()>& work);

/// The host database on a PostgreSQL server, through an open QPSQL connection.
class ServerEngine : public HostEngine {
public:
    explicit ServerEngine(QSqlDatabase db) : m_db(std::move(db)) {}

    /// Creates the host database on the server, replacing the one it holds: the schemas of ServerSchema with their
    /// tables, views, indexes and reference rows, the server functions (server_functions.sql) and the dialect's
    /// functions, in one transaction (the caller's, if it has one). @throws db::DbError (nothing changes then)
    void createSchema() override;
    /// Fills the demo data that @p generate writes, through COPY, in one transaction (the caller's, if it has one);
    /// the tables that number their rows continue after the rows written. @throws db::DbError (nothing is kept then)
    void seed(const std::function<void(RowTarget&)>& generate) override;
    void setRolePassword(const QString& role, const QString& password) override;

private:
    QSqlDatabase m_db;
};

} // namespace kobri::hostdb::server
