#include "ServerDatabase.h"

#include "HostDbScripts.h"
#include "RolePassword.h"
#include "ServerRows.h"
#include "ServerSchema.h"
#include "core/Error.h"
#include "db/DbError.h"
#include "db/postgres/PostgresConnection.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <functional>
#include <libpq-fe.h>
#include <memory>

namespace kobri::hostdb::server {

namespace {

constexpr char deadlockState[] = "40P01";
constexpr char cancelledState[] = "57014"; // the statement ran past its time limit

/// The server's refusal of a statement: its message, and its SQLSTATE for the cases told apart.
class Refusal : public db::DbError {
public:
    Refusal(const QString& message, QByteArray state) : DbError(message), m_state(std::move(state)) {}
    const QByteArray& state() const { return m_state; }

private:
    QByteArray m_state;
};

/// Runs @p sql with the text parameters @p values. @returns its result. @throws Refusal
std::unique_ptr<PGresult, decltype(&PQclear)> run(PGconn* connection, const QByteArray& sql,
                                                  const QList<QByteArray>& values = {})
{
    std::vector<const char*> texts;
    for (const QByteArray& value : values)
        texts.push_back(value.constData());
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        values.isEmpty()
            ? PQexec(connection, sql.constData())
            : PQexecParams(connection, sql.constData(), int(texts.size()), nullptr, texts.data(), nullptr, nullptr, 0),
        &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        throw Refusal(
            QString::fromUtf8(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection)).trimmed(),
            QByteArray(state ? state : ""));
    }
    return result;
}

/// The first column of the first row of @p sql. @throws Refusal
QByteArray firstValue(PGconn* connection, const QByteArray& sql, const QList<QByteArray>& values = {})
{
    const auto result = run(connection, sql, values);
    return PQntuples(result.get()) > 0 ? QByteArray(PQgetvalue(result.get(), 0, 0)) : QByteArray();
}

/// Runs work as one transaction: all of it or, when it raises, nothing. Inside the caller's transaction, as part
/// of it.
void inTransaction(PGconn* connection, const std::function<void()>& work)
{
    if (PQtransactionStatus(connection) == PQTRANS_INTRANS)
        return work();
    run(connection, "BEGIN");
    try {
        work();
        run(connection, "COMMIT");
    } catch (...) {
        PQclear(PQexec(connection, "ROLLBACK"));
        throw;
    }
}

/// How long the replacement waits for the host's tables before it lets go and tries again.
constexpr int takeTablesTimeoutSeconds = 120;
constexpr int pauseBetweenTriesMs = 100;

/**
 * Takes every table and view of the host's schemas for the transaction, all in one step. A consultation takes the
 * tables it reads one after another; were the replacement to hold some while it waits for the others, a
 * consultation holding one of those and waiting for one of these would close a circle the server breaks by failing
 * one of the two. So the replacement never waits long with tables in hand: when it does not get them all within half
 * the server's deadlock_timeout, it lets go of them, pauses and tries again, and consultations that hold tables run
 * to their end meanwhile. Those that come later wait for the replacement's commit and then read the new data.
 * @throws Error when the tables stayed in use for takeTablesTimeoutSeconds
 */
void takeHostTables(PGconn* connection)
{
    const QByteArray tables =
        firstValue(connection,
                   "SELECT string_agg(format('%I.%I', n.nspname, c.relname), ', ' ORDER BY n.nspname, c.relname) "
                   "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                   "WHERE c.relkind IN ('r', 'p', 'v', 'm') AND n.nspname = ANY (string_to_array($1, ','))",
                   {ServerSchema::schemas().join(u',').toUtf8()});
    if (tables.isEmpty())
        return;
    const QByteArray timeout = firstValue(connection, "SELECT current_setting('statement_timeout')");
    const QByteArray patience = firstValue(
        connection,
        "SELECT greatest(10, (extract(epoch FROM current_setting('deadlock_timeout')::interval) * 500)::integer)");
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        run(connection, "SAVEPOINT kobri_tabelas");
        run(connection, "SELECT set_config('statement_timeout', $1, true)", {patience});
        try {
            run(connection, "LOCK TABLE " + tables + " IN ACCESS EXCLUSIVE MODE");
            run(connection, "RELEASE kobri_tabelas");
            run(connection, "SELECT set_config('statement_timeout', $1, true)", {timeout});
            return;
        } catch (const Refusal& refusal) {
            run(connection, "ROLLBACK TO kobri_tabelas"); // lets go of the tables taken and of the time limit
            run(connection, "RELEASE kobri_tabelas");
            if (refusal.state() != cancelledState)
                throw;
        }
        if (waited.elapsed() > takeTablesTimeoutSeconds * 1000)
            throw Error(QStringLiteral("As tabelas do sistema continuaram em uso por outras sessões por %1 s; nada foi "
                                       "alterado. Feche as consultas abertas nesse banco e tente de novo.")
                            .arg(takeTablesTimeoutSeconds));
        QThread::msleep(pauseBetweenTriesMs);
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

void replaceAllOrNothing(const QSqlDatabase& db, const std::function<void()>& work)
{
    PGconn* connection = handleOf(db);
    try {
        inTransaction(connection, [&] {
            // Sessions that bring the dialect's functions up to date take this turn too: two replacing the same
            // function at once fail.
            run(connection, "SELECT pg_advisory_xact_lock(hashtext('kobri_dialect'))");
            takeHostTables(connection);
            work();
        });
    } catch (const Refusal& refusal) {
        if (refusal.state() != deadlockState)
            throw;
        throw Error(QStringLiteral("O servidor desfez a substituição do banco por um impasse (deadlock) com outra "
                                   "sessão que usava as mesmas tabelas; os dados antigos continuam como estavam. "
                                   "Tente de novo; se voltar a acontecer, feche antes as consultas abertas nesse "
                                   "banco. (%1)")
                        .arg(refusal.message()));
    }
}

void ServerEngine::createSchema()
{
    PGconn* connection = handleOf(m_db);
    inTransaction(connection, [connection] {
        run(connection, (ServerSchema::script() + QString::fromUtf8(scripts::serverFunctions)).toUtf8());
    });
}

void ServerEngine::seed(const std::function<void(RowTarget&)>& generate)
{
    PGconn* connection = handleOf(m_db);
    inTransaction(connection, [&] {
        ServerRows rows(connection);
        generate(rows);
        rows.finish();
        // The planner learns the new rows' figures at once, as the consultations run right after.
        run(connection, "SELECT hostdb.ajusta_numeracao(), hostdb.atualiza_estatisticas()");
    });
}

void ServerEngine::setRolePassword(const QString& role, const QString& password)
{
    const RolePassword stored = RolePassword::make(password);
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("INSERT INTO hostdb.role_password (role, salt, hash) VALUES (?, ?, ?) "
                             "ON CONFLICT (role) DO UPDATE SET salt = excluded.salt, hash = excluded.hash"));
    q.addBindValue(role.trimmed().toUpper());
    q.addBindValue(stored.salt());
    q.addBindValue(stored.hash());
    if (!q.exec())
        throw db::DbError(q.lastError().databaseText());
}

} // namespace kobri::hostdb::server
