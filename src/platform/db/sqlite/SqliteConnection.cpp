#include "db/Connection.h"

#include "db/DateTime.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"
#include "db/PostgresConnection.h"
#include "db/StatementWatch.h"
#include "db/dialect/OracleDialect.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>
#include <exception>

namespace kobri::db {

namespace {

/// SQLite's messages worded as the Oracle server words them; server functions already raise "ORA-" texts.
QString oracleMessage(const QString& sqliteMessage)
{
    if (sqliteMessage.startsWith(QLatin1String("ORA-")))
        return sqliteMessage;
    static const QRegularExpression column(QStringLiteral("^no such (?:column|function): (.*)$"));
    if (const auto m = column.match(sqliteMessage); m.hasMatch())
        return QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(m.captured(1).toUpper());
    if (sqliteMessage.startsWith(QLatin1String("no such table")))
        return QStringLiteral("ORA-00942: table or view does not exist");
    if (sqliteMessage.startsWith(QLatin1String("UNIQUE constraint failed")))
        return QStringLiteral("ORA-00001: unique constraint violated");
    if (sqliteMessage.startsWith(QLatin1String("NOT NULL constraint failed: ")))
        return QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(sqliteMessage.mid(28));
    if (sqliteMessage.contains(QLatin1String("syntax error")))
        return QStringLiteral("ORA-00900: invalid SQL statement (%1)").arg(sqliteMessage);
    return sqliteMessage;
}

FieldType typeFromDeclaration(const char* declared)
{
    if (!declared)
        return FieldType::Unknown;
    const QByteArray d = QByteArray(declared).toUpper();
    if (d.contains("DATE") || d.contains("TIME"))
        return FieldType::DateTime;
    if (d.contains("CHAR") || d.contains("TEXT") || d.contains("CLOB"))
        return FieldType::Text;
    if (d.contains("INT"))
        return FieldType::Integer;
    return FieldType::Float;
}

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QByteArray& sql)
    {
        FaultInjection::step(db);
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
            throw DbError(oracleMessage(QString::fromUtf8(sqlite3_errmsg(db))));
    }
    ~SqliteStatement() { sqlite3_finalize(m_stmt); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

void bindValue(sqlite3_stmt* stmt, int index, const ParamValue& p)
{
    if (p.value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (p.type) {
    case ParamType::Float:
        sqlite3_bind_double(stmt, index, p.value.toDouble());
        break;
    case ParamType::Integer:
        sqlite3_bind_int64(stmt, index, p.value.toLongLong());
        break;
    case ParamType::DateTime: {
        const QByteArray iso = oleToIso(p.value.toDouble()).toUtf8();
        sqlite3_bind_text(stmt, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = p.value.toString().toUtf8();
        if (text.isEmpty()) // Oracle treats the empty text as null
            sqlite3_bind_null(stmt, index);
        else
            sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

/// Reads the current row of a stepped statement into the result.
///
/// Each cell is taken once as a value and read through the value calls: every column call locks the
/// connection again, which cost a row of six cells more than the engine's own step. The values live until the
/// next step and are read on the thread that steps, the only one that uses a connection.
void appendRow(sqlite3_stmt* stmt, ResultSet& result)
{
    const int n = result.columnCount();
    for (int c = 0; c < n; ++c) {
        sqlite3_value* cell = sqlite3_column_value(stmt, c);
        switch (sqlite3_value_type(cell)) {
        case SQLITE_NULL:
            result.appendNull(c);
            break;
        case SQLITE_INTEGER:
            result.appendInteger(c, sqlite3_value_int64(cell));
            break;
        case SQLITE_FLOAT:
            result.appendFloat(c, sqlite3_value_double(cell));
            break;
        default:
            result.appendText(c, reinterpret_cast<const char*>(sqlite3_value_text(cell)), sqlite3_value_bytes(cell));
        }
    }
    result.endRow();
}

/**
 * The engine's progress callback for the time of one call: every few thousand steps of its machine the heartbeat is
 * asked, and a pulse that asks to stop interrupts the statement inside the engine.
 */
class ProgressPulse {
public:
    ProgressPulse(sqlite3* db, const Pulse& pulse) : m_db(db), m_heartbeat(pulse)
    {
        if (m_heartbeat.active())
            sqlite3_progress_handler(m_db, StepsPerCall, &ProgressPulse::onProgress, this);
    }
    ~ProgressPulse() { uninstall(); }
    ProgressPulse(const ProgressPulse&) = delete;
    ProgressPulse& operator=(const ProgressPulse&) = delete;

    /// Before the call's own undo, which must not be interrupted.
    void uninstall()
    {
        if (m_heartbeat.active())
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    }
    /// What stopped the call when the pulse did: its own error, or the cancel it asked for.
    void rethrowCause() const
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
        if (m_heartbeat.stopped())
            throw StatementCancelled();
    }

private:
    /// Some tens of microseconds of the engine's work: the clock is read that often, the pulse far less.
    static constexpr int StepsPerCall = 1000;

    static int onProgress(void* self)
    {
        auto* progress = static_cast<ProgressPulse*>(self);
        try {
            return progress->m_heartbeat.due() ? 1 : 0;
        } catch (...) { // nothing may cross the engine's own frames
            progress->m_failure = std::current_exception();
            return 1;
        }
    }

    sqlite3* m_db;
    Heartbeat m_heartbeat;
    std::exception_ptr m_failure;
};

class SqliteConnection : public Connection {
public:
    explicit SqliteConnection(sqlite3* db) : m_db(db)
    {
        dialect::installFunctions(db);
        // Double quotes name identifiers only, as on the Oracle server: an unknown quoted column is an error,
        // never a string literal.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    }

    bool isEmbedded() const override { return true; }

    using Connection::run;
    ResultSet run(const ParsedSql& sql, const std::vector<ParamValue>& values, const Pulse& pulse) override
    {
        const QStringList& statements = translated(sql.numbered);
        ResultSet result;
        // A call is all or nothing, as on the server: the statements of a block, and the writes of server
        // functions a statement calls, are undone when any of its steps fails or it is cancelled.
        execute("SAVEPOINT kobri_call");
        ProgressPulse progress(m_db, pulse);
        try {
            for (qsizetype i = 0; i < statements.size(); ++i)
                runOne(statements[i].toUtf8(), values, result, i + 1 == statements.size());
            progress.uninstall();
            execute("RELEASE kobri_call");
        } catch (...) {
            progress.uninstall();
            sqlite3_exec(m_db, "ROLLBACK TO kobri_call; RELEASE kobri_call", nullptr, nullptr, nullptr);
            progress.rethrowCause();
            throw;
        }
        return result;
    }

private:
    void execute(const char* sql)
    {
        FaultInjection::step(m_db);
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(oracleMessage(QString::fromUtf8(sqlite3_errmsg(m_db))));
    }

    const QStringList& translated(const QString& text)
    {
        auto it = m_translations.find(text);
        if (it == m_translations.end()) {
            if (m_translations.size() > 256)
                m_translations.clear();
            it = m_translations.insert(text, dialect::translate(text));
        }
        return *it;
    }

    void runOne(const QByteArray& sql, const std::vector<ParamValue>& values, ResultSet& result, bool collect)
    {
        SqliteStatement statement(m_db, sql);
        sqlite3_stmt* stmt = statement.get();
        FaultInjection::step(m_db);
        for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
            const char* name = sqlite3_bind_parameter_name(stmt, i);
            const int index = name ? atoi(name + 1) - 1 : -1;
            if (index < 0 || index >= int(values.size()))
                throw DbError(QStringLiteral("Parameter %1 has no value").arg(QString::fromUtf8(name)));
            bindValue(stmt, i, values[size_t(index)]);
        }
        const int columnCount = sqlite3_column_count(stmt);
        if (collect) {
            std::vector<ColumnInfo> columns(static_cast<size_t>(columnCount));
            for (int c = 0; c < columnCount; ++c) {
                columns[size_t(c)].name = QString::fromUtf8(sqlite3_column_name(stmt, c));
                columns[size_t(c)].type = typeFromDeclaration(sqlite3_column_decltype(stmt, c));
            }
            result.setColumns(std::move(columns));
        }
        int rc;
        while ((rc = stepOnce(stmt)) == SQLITE_ROW) {
            if (collect)
                appendRow(stmt, result);
        }
        if (rc != SQLITE_DONE)
            throw DbError(oracleMessage(QString::fromUtf8(sqlite3_errmsg(m_db))));
        if (collect)
            result.rowsAffected = columnCount == 0 ? sqlite3_changes64(m_db) : 0;
    }

    int stepOnce(sqlite3_stmt* stmt)
    {
        FaultInjection::step(m_db);
        return sqlite3_step(stmt);
    }

    sqlite3* m_db;
    QHash<QString, QStringList> m_translations;
};

FieldType typeFromMeta(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Float;
    default:
        return FieldType::Text;
    }
}

QVariant qtValue(const ParamValue& p)
{
    if (p.value.isNull())
        return QVariant(QMetaType(p.type == ParamType::Text ? QMetaType::QString : QMetaType::Double));
    switch (p.type) {
    case ParamType::DateTime:
        return fromOleDate(p.value.toDouble());
    case ParamType::Integer:
        return p.value.toLongLong();
    case ParamType::Float:
        return p.value.toDouble();
    default:
        return p.value.toString();
    }
}

/// Any other Qt Sql driver (ODBC to Oracle in production): the text goes to the server unchanged.
class QtSqlConnection : public Connection {
public:
    explicit QtSqlConnection(QSqlDatabase db) : m_db(std::move(db)) {}

    bool isEmbedded() const override { return false; }

    using Connection::run;
    /// The driver gives no control back while the server works: the pulse runs between the rows it fetches.
    ResultSet run(const ParsedSql& sql, const std::vector<ParamValue>& values, const Pulse& pulse) override
    {
        const void* connection = m_db.driver();
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        FaultInjection::step(connection);
        if (!query.prepare(sql.positional))
            throw DbError(query.lastError().databaseText());
        FaultInjection::step(connection);
        for (size_t i = 0; i < sql.occurrences.size(); ++i)
            query.addBindValue(qtValue(values[size_t(sql.occurrences[i])]));
        FaultInjection::step(connection);
        if (!query.exec())
            throw DbError(query.lastError().databaseText());
        ResultSet result;
        const QSqlRecord record = query.record();
        std::vector<ColumnInfo> columns;
        for (int c = 0; c < record.count(); ++c)
            columns.push_back({record.fieldName(c), typeFromMeta(record.field(c).metaType())});
        result.setColumns(std::move(columns));
        Heartbeat heartbeat(pulse);
        const auto fetch = [&] {
            if (heartbeat.due())
                throw StatementCancelled();
            FaultInjection::step(connection);
            return query.next();
        };
        while (fetch()) {
            for (int c = 0; c < record.count(); ++c) {
                const QVariant v = query.value(c);
                const bool date = !v.isNull() && result.columns()[size_t(c)].type == FieldType::DateTime;
                result.appendVariant(c, date ? QVariant(toOleDate(v.toDateTime())) : v);
            }
            result.endRow();
        }
        result.rowsAffected = record.isEmpty() ? query.numRowsAffected() : 0;
        return result;
    }

private:
    QSqlDatabase m_db;
};

} // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (db.driverName() != QLatin1String("QSQLITE") || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

std::unique_ptr<Connection> Connection::over(const QSqlDatabase& db)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("The connection \"%1\" is not open").arg(db.connectionName()));
    if (sqlite3* handle = sqliteHandle(db))
        return std::make_unique<SqliteConnection>(handle);
    if (PGconn* handle = PostgresConnection::handleOf(db))
        return std::make_unique<PostgresConnection>(handle);
    return std::make_unique<QtSqlConnection>(db);
}

} // namespace kobri::db
