#include "db/postgres/PostgresConnection.h"

#include "db/DateTime.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"
#include "db/StatementWatch.h"
#include "db/postgres/PostgresEmitter.h"
#include "db/postgres/PostgresError.h"
#include "db/postgres/PostgresRuntime.h"

#include <QSqlDriver>
#include <libpq-fe.h>
#include <cerrno>
#include <poll.h>
#include <functional>
#include <memory>

namespace kobri::db {

namespace {

// Type identifiers of the server's catalog (pg_type.oid), fixed since its first releases.
constexpr Oid boolOid = 16, int8Oid = 20, int2Oid = 21, int4Oid = 23, float4Oid = 700, float8Oid = 701, dateOid = 1082,
              timestampOid = 1114, timestamptzOid = 1184, numericOid = 1700, voidOid = 2278;

using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

/// Rows converted between two looks at the heartbeat while a large result is read into the dataset.
constexpr int RowsPerPulse = 1024;

FieldType fieldType(Oid type)
{
    switch (type) {
    case boolOid:
    case int2Oid:
    case int4Oid:
    case int8Oid:
        return FieldType::Integer;
    case float4Oid:
    case float8Oid:
    case numericOid:
        return FieldType::Float;
    case dateOid:
    case timestampOid:
    case timestamptzOid:
        return FieldType::DateTime;
    default:
        return FieldType::Text;
    }
}

/// The parameter as the server reads it: its type and its text; a null (or empty text) has no text.
struct ServerValue {
    Oid type = 0;
    QByteArray text;
    bool null = true;
};

ServerValue serverValue(const ParamValue& p)
{
    if (p.value.isNull())
        return {};
    switch (p.type) {
    case ParamType::Float:
        return {numericOid, QByteArray::number(p.value.toDouble(), 'g', 17), false};
    case ParamType::Integer:
        return {numericOid, QByteArray::number(p.value.toLongLong()), false};
    case ParamType::DateTime:
        return {timestampOid, oleToIso(p.value.toDouble()).toUtf8(), false};
    default: {
        const QByteArray text = p.value.toString().toUtf8();
        return {0, text, text.isEmpty()}; // Oracle treats the empty text as null
    }
    }
}

void appendRow(const PGresult* rows, int row, ResultSet& result)
{
    for (int c = 0; c < result.columnCount(); ++c) {
        // A procedure's call reads as null, as on the embedded engine: the server writes its void result as ''.
        if (PQgetisnull(rows, row, c) || PQftype(rows, c) == voidOid) {
            result.appendNull(c);
            continue;
        }
        const char* text = PQgetvalue(rows, row, c);
        const int length = PQgetlength(rows, row, c);
        switch (PQftype(rows, c)) {
        case boolOid:
            result.appendInteger(c, text[0] == 't' ? 1 : 0);
            break;
        case int2Oid:
        case int4Oid:
        case int8Oid:
            result.appendInteger(c, QByteArray(text, length).toLongLong());
            break;
        case float4Oid:
        case float8Oid:
        case numericOid:
            result.appendFloat(c, QByteArray(text, length).toDouble());
            break;
        default:
            result.appendText(c, text, length); // dates come as ISO text, as the embedded database keeps them
        }
    }
    result.endRow();
}

} // namespace

PostgresConnection::PostgresConnection(PGconn* connection) : m_connection(connection)
{
    execute((QByteArrayLiteral("SET search_path TO ") + dialect::postgresSearchPath).constData());
    // The consultations are costed high enough to be compiled to machine code on every run, and compiling them took
    // longer than it saved: 8 of the 23 s of a large company's year.
    execute("SET jit = off");
    bringDialectUpToDate();
}

void PostgresConnection::bringDialectUpToDate()
{
    const QByteArray version = dialect::postgresRuntimeVersion().toLatin1();
    // Read from the catalog's tables, not its caches: after waiting for another session's turn, a cached lookup
    // would still miss the schema that session has just made.
    const char* const installed = "SELECT d.description FROM pg_namespace n JOIN pg_description d ON d.objoid = n.oid "
                                  "AND d.classoid = 'pg_namespace'::regclass WHERE n.nspname = 'kobri_dialect'";
    if (firstValue(installed) == version)
        return;
    // Sessions that start together take turns: two replacing the same function at once fail. Replacing another
    // build's functions is the session's own business: the server's notices about it stay off the user's screen.
    allOrNothing("kobri_dialect", [&] {
        firstValue("SELECT pg_advisory_xact_lock(hashtext('kobri_dialect'))");
        if (firstValue(installed) != version)
            execute(
                ("SET LOCAL client_min_messages = warning;\n" + dialect::postgresRuntimeSql()).toUtf8().constData());
    });
}

PGconn* PostgresConnection::handleOf(const QSqlDatabase& db)
{
    if (db.driverName() != QLatin1String("QPSQL") || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0) // Qt names the handle's type by libpq's struct
        return nullptr;
    return *static_cast<PGconn* const*>(handle.data());
}

ResultSet PostgresConnection::run(const ParsedSql& sql, const std::vector<ParamValue>& values, const Pulse& pulse)
{
    const std::vector<dialect::ServerStatement> statements = dialect::translateForServer(sql.numbered);
    ResultSet result;
    Heartbeat heartbeat(pulse);
    if (statements.size() == 1) {
        runOne(statements.front().text, statements.front().parameters, values, &result, heartbeat);
        return result;
    }
    allOrNothing("kobri_call", [&] {
        for (size_t i = 0; i < statements.size(); ++i)
            runOne(statements[i].text, statements[i].parameters, values,
                   i + 1 == statements.size() ? &result : nullptr, heartbeat);
    });
    return result;
}

void PostgresConnection::allOrNothing(const char* savepoint, const std::function<void()>& work)
{
    const QByteArray name(savepoint);
    const bool inTransaction = PQtransactionStatus(m_connection) == PQTRANS_INTRANS;
    execute(inTransaction ? ("SAVEPOINT " + name).constData() : "BEGIN");
    try {
        work();
        execute(inTransaction ? ("RELEASE " + name).constData() : "COMMIT");
    } catch (...) {
        PQclear(PQexec(m_connection,
                       inTransaction ? ("ROLLBACK TO " + name + "; RELEASE " + name).constData() : "ROLLBACK"));
        throw;
    }
}

void PostgresConnection::runOne(const QString& text, const std::vector<int>& parameters,
                                const std::vector<ParamValue>& values, ResultSet* result, Heartbeat& heartbeat)
{
    std::vector<ServerValue> bound;
    for (const int number : parameters) {
        if (number < 1 || number > int(values.size()))
            throw DbError(QStringLiteral("Parameter ?%1 has no value").arg(number));
        bound.push_back(serverValue(values[size_t(number - 1)]));
    }
    std::vector<Oid> types;
    std::vector<const char*> texts;
    for (const ServerValue& v : bound) {
        types.push_back(v.type);
        texts.push_back(v.null ? nullptr : v.text.constData());
    }
    FaultInjection::step(m_connection);
    if (!PQsendQueryParams(m_connection, text.toUtf8().constData(), int(bound.size()), types.data(), texts.data(),
                           nullptr, nullptr, 0))
        throw DbError(postgresErrorAsOracle(nullptr, m_connection));
    const Result rows = awaitResult(heartbeat);
    const ExecStatusType status = rows ? PQresultStatus(rows.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throw DbError(postgresErrorAsOracle(rows.get(), m_connection));
    if (!result)
        return;
    std::vector<ColumnInfo> columns;
    for (int c = 0; c < PQnfields(rows.get()); ++c)
        columns.push_back({QString::fromUtf8(PQfname(rows.get(), c)), fieldType(PQftype(rows.get(), c))});
    result->setColumns(std::move(columns));
    for (int row = 0; row < PQntuples(rows.get()); ++row) {
        if (row % RowsPerPulse == 0 && heartbeat.due())
            throw StatementCancelled();
        appendRow(rows.get(), row, *result);
    }
    if (status == PGRES_COMMAND_OK)
        result->rowsAffected = QByteArray(PQcmdTuples(rows.get())).toLongLong();
}

Result PostgresConnection::awaitResult(Heartbeat& heartbeat)
{
    Result kept(nullptr, &PQclear);
    for (;;) {
        while (PQisBusy(m_connection)) {
            if (heartbeat.due())
                cancelRunning();
            waitForSocket(heartbeat.active() ? int(Heartbeat::interval.count()) : -1);
            if (!PQconsumeInput(m_connection))
                throw DbError(postgresErrorAsOracle(nullptr, m_connection));
        }
        PGresult* next = PQgetResult(m_connection);
        if (!next)
            return kept;
        const bool keptFailed = kept && PQresultStatus(kept.get()) == PGRES_FATAL_ERROR;
        if (keptFailed)
            PQclear(next); // the first error is the one to report
        else
            kept.reset(next);
    }
}

void PostgresConnection::waitForSocket(int timeoutMs)
{
    pollfd socket{PQsocket(m_connection), POLLIN, 0};
    if (::poll(&socket, 1, timeoutMs) < 0 && errno != EINTR)
        throw DbError(QStringLiteral("ORA-03113: end-of-file on communication channel"));
}

void PostgresConnection::cancelRunning()
{
    if (PGcancel* cancel = PQgetCancel(m_connection)) {
        char reason[256];
        PQcancel(cancel, reason, int(sizeof reason));
        PQfreeCancel(cancel);
    }
    // The server ends the statement with an error (or had just finished it): reading its results off leaves the
    // connection ready for the next statement.
    while (PGresult* rest = PQgetResult(m_connection))
        PQclear(rest);
    throw StatementCancelled();
}

QByteArray PostgresConnection::firstValue(const char* sql)
{
    FaultInjection::step(m_connection);
    const Result rows(PQexec(m_connection, sql), &PQclear);
    if (!rows || PQresultStatus(rows.get()) != PGRES_TUPLES_OK)
        throw DbError(postgresErrorAsOracle(rows.get(), m_connection));
    return PQntuples(rows.get()) > 0 ? QByteArray(PQgetvalue(rows.get(), 0, 0)) : QByteArray();
}

void PostgresConnection::execute(const char* sql)
{
    FaultInjection::step(m_connection);
    const Result done(PQexec(m_connection, sql), &PQclear);
    if (!done || PQresultStatus(done.get()) != PGRES_COMMAND_OK)
        throw DbError(postgresErrorAsOracle(done.get(), m_connection));
}

} // namespace kobri::db
