#include "db/sqlite/SqliteConnection.h"

#include "db/DateTime.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"
#include "db/StatementWatch.h"
#include "db/sqlite/SqlFunctions.h"
#include "db/sqlite/SqliteEmitter.h"
#include "db/sqlite/SqliteError.h"

#include <QSqlDriver>
#include <exception>
#include <sqlite3.h>

namespace kobri::db {

namespace {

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
            throw DbError(sqliteErrorAsOracle(QString::fromUtf8(sqlite3_errmsg(db))));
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

int stepOnce(sqlite3* db, sqlite3_stmt* stmt)
{
    FaultInjection::step(db);
    return sqlite3_step(stmt);
}

} // namespace

SqliteConnection::SqliteConnection(sqlite3* db) : m_db(db)
{
    dialect::SqlFunctions::install(db);
    // Double quotes name identifiers only, as on the Oracle server: an unknown quoted column is an error, never a
    // string literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

ResultSet SqliteConnection::run(const ParsedSql& sql, const std::vector<ParamValue>& values, const Pulse& pulse)
{
    const QStringList& statements = translated(sql.numbered);
    ResultSet result;
    // A call is all or nothing, as on the server: the statements of a block, and the writes of server functions a
    // statement calls, are undone when any of its steps fails or it is cancelled.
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

void SqliteConnection::execute(const char* sql)
{
    FaultInjection::step(m_db);
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(sqliteErrorAsOracle(QString::fromUtf8(sqlite3_errmsg(m_db))));
}

const QStringList& SqliteConnection::translated(const QString& text)
{
    auto it = m_translations.find(text);
    if (it == m_translations.end()) {
        if (m_translations.size() > 256)
            m_translations.clear();
        it = m_translations.insert(text, dialect::translateForSqlite(text));
    }
    return *it;
}

void SqliteConnection::runOne(const QByteArray& sql, const std::vector<ParamValue>& values, ResultSet& result,
                              bool collect)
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
    while ((rc = stepOnce(m_db, stmt)) == SQLITE_ROW) {
        if (collect)
            appendRow(stmt, result);
    }
    if (rc != SQLITE_DONE)
        throw DbError(sqliteErrorAsOracle(QString::fromUtf8(sqlite3_errmsg(m_db))));
    if (collect)
        result.rowsAffected = columnCount == 0 ? sqlite3_changes64(m_db) : 0;
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (db.driverName() != QLatin1String("QSQLITE") || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

} // namespace kobri::db
