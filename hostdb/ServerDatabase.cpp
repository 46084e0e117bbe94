#include "ServerDatabase.h"

#include "HostDbScripts.h"
#include "RolePassword.h"
#include "ServerRows.h"
#include "ServerSchema.h"
#include "db/DbError.h"
#include "db/PostgresConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <libpq-fe.h>
#include <memory>

namespace kobri::hostdb::server {

namespace {

void run(PGconn* connection, const QByteArray& sql)
{
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection, sql.constData()), &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw db::DbError(
            QString::fromUtf8(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection)).trimmed());
}

/// Runs work as one transaction: all of it or, when it raises, nothing.
void inTransaction(PGconn* connection, const std::function<void()>& work)
{
    run(connection, "BEGIN");
    try {
        work();
        run(connection, "COMMIT");
    } catch (...) {
        PQclear(PQexec(connection, "ROLLBACK"));
        throw;
    }
}

} // namespace

PGconn* handleOf(const QSqlDatabase& db)
{
    PGconn* connection = db::PostgresConnection::handleOf(db);
    if (!connection)
        throw db::DbError(QStringLiteral("A conexão '%1' não é de um servidor PostgreSQL").arg(db.connectionName()));
    return connection;
}

bool holdsHostSchemas(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ANY (string_to_array(?, ','))"));
    q.addBindValue(ServerSchema::schemas().join(u','));
    if (!q.exec() || !q.next())
        throw db::DbError(q.lastError().text());
    return q.value(0).toInt() > 0;
}

void createSchema(const QSqlDatabase& db)
{
    PGconn* connection = handleOf(db);
    inTransaction(connection, [connection] {
        run(connection, (ServerSchema::script() + QString::fromUtf8(scripts::serverFunctions)).toUtf8());
    });
}

void seed(const QSqlDatabase& db, const std::function<void(RowTarget&)>& generate)
{
    PGconn* connection = handleOf(db);
    inTransaction(connection, [&] {
        ServerRows rows(connection);
        generate(rows);
        rows.finish();
        // The planner learns the new rows' figures at once, as the consultations run right after.
        run(connection, "SELECT hostdb.ajusta_numeracao(), hostdb.atualiza_estatisticas()");
    });
}

void setRolePassword(const QSqlDatabase& db, const QString& role, const QString& password)
{
    const RolePassword stored = RolePassword::make(password);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO hostdb.role_password (role, salt, hash) VALUES (?, ?, ?) "
                             "ON CONFLICT (role) DO UPDATE SET salt = excluded.salt, hash = excluded.hash"));
    q.addBindValue(role.trimmed().toUpper());
    q.addBindValue(stored.salt());
    q.addBindValue(stored.hash());
    if (!q.exec())
        throw db::DbError(q.lastError().databaseText());
}

} // namespace kobri::hostdb::server
