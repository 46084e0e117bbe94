#include "ServerDatabase.h"

#include "HostDbScripts.h"
#include "RolePassword.h"
#include "ServerSchema.h"
#include "db/DbError.h"
#include "db/PostgresConnection.h"

#include <QSqlError>
#include <QSqlQuery>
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

} // namespace

PGconn* handleOf(const QSqlDatabase& db)
{
    PGconn* connection = db::PostgresConnection::handleOf(db);
    if (!connection)
        throw db::DbError(QStringLiteral("A conexão '%1' não é de um servidor PostgreSQL").arg(db.connectionName()));
    return connection;
}

void runInTransaction(PGconn* connection, const QString& statements)
{
    run(connection, "BEGIN");
    try {
        run(connection, statements.toUtf8());
        run(connection, "COMMIT");
    } catch (...) {
        PQclear(PQexec(connection, "ROLLBACK"));
        throw;
    }
}

void createSchema(const QSqlDatabase& db)
{
    runInTransaction(handleOf(db), ServerSchema::script() + QString::fromUtf8(scripts::serverFunctions));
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
