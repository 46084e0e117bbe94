#include "ServerDatabase.h"

#include "ServerSchema.h"
#include "db/DbError.h"
#include "db/PostgresConnection.h"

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
    runInTransaction(handleOf(db), ServerSchema::script());
}

} // namespace kobri::hostdb::server
