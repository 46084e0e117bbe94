/*
 * Owns one prepared statement on a raw sqlite3 handle. Each operation calls
 * db::FaultInjection::step with the handle before its SQLite call, and fail turns any unexpected
 * SQLite code into a db::DbError that joins a label with sqlite3_errmsg.
 */
#include "Statement.h"

#include "SeedValues.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>

namespace kobri::hostdb
{

namespace
{

[[noreturn]] void fail(sqlite3* db, const QString& what)
{
    throw db::DbError(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace

Statement::Statement(sqlite3* db, const char* sql) : m_db(db)
{
    db::FaultInjection::step(db);
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        fail(db, QStringLiteral("Erro ao preparar comando"));
}

Statement::~Statement()
{
    // Finalizing also releases a statement that was never stepped to its end.
    sqlite3_finalize(m_stmt);
}

void Statement::bind(int i, const QVariant& value)
{
    db::FaultInjection::step(m_db);
    int rc = SQLITE_OK;
    // A null QVariant binds NULL whatever its type.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(m_stmt, i);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(m_stmt, i, value.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(m_stmt, i, value.toDouble());
        break;
    case QMetaType::QDate:
        // Dates are bound again as the text from SeedValues, which then takes the default branch.
        return bind(i, SeedValues::day(value.toDate()));
    case QMetaType::QDateTime:
        return bind(i, SeedValues::timestamp(value.toDateTime()));
    default: {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text before the local array is destroyed.
        rc = sqlite3_bind_text(m_stmt, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
    if (rc != SQLITE_OK)
        fail(m_db, QStringLiteral("Erro ao associar parâmetro %1").arg(i));
}

void Statement::bindValue(int i, sqlite3_value* value)
{
    db::FaultInjection::step(m_db);
    if (sqlite3_bind_value(m_stmt, i, value) != SQLITE_OK)
        fail(m_db, QStringLiteral("Erro ao associar parâmetro %1").arg(i));
}

bool Statement::step()
{
    db::FaultInjection::step(m_db);
    const int rc = sqlite3_step(m_stmt);
    // SQLITE_ROW means a row is ready, SQLITE_DONE means the end; any other code throws.
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(m_db, QStringLiteral("Erro ao executar comando"));
    return false;
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // Clearing the bindings means a reused statement starts with every parameter NULL.
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

double Statement::doubleAt(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::textAt(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // A NULL column gives a null QString.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)) : QString();
}

sqlite3_value* Statement::valueAt(int column) const
{
    // The returned value belongs to the statement and holds only until the next step, reset or
    // finalize.
    return sqlite3_column_value(m_stmt, column);
}

} // namespace kobri::hostdb
