/*
 * Runs a parsed statement through a Qt Sql driver. It prepares the positional text, binds a value
 * for each placeholder occurrence in order and executes. It then copies the column types and
 * fetches rows forward-only. FaultInjection::step, keyed by the driver pointer, runs before
 * preparing, binding, executing and each fetch.
 */
#include "db/odbc/OdbcConnection.h"

#include "db/DateTime.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"
#include "db/StatementWatch.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kobri::db {

namespace {

FieldType typeFromMeta(QMetaType type)
{
    // Dates and date-times both map to DateTime; every type not listed reads as Text.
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
    // A null keeps a type for the driver: QString for text parameters, Double for all others.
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

} // namespace

ResultSet OdbcConnection::run(const ParsedSql& sql, const std::vector<ParamValue>& values, const Pulse& pulse)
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
    // The heartbeat is checked before each next(), so a cancel takes effect only between fetched
    // rows.
    const auto fetch = [&] {
        if (heartbeat.due())
            throw StatementCancelled();
        FaultInjection::step(connection);
        return query.next();
    };
    while (fetch()) {
        for (int c = 0; c < record.count(); ++c) {
            const QVariant v = query.value(c);
            // Non-null date values are stored as OLE date numbers; nulls pass through unchanged.
            const bool date = !v.isNull() && result.columns()[size_t(c)].type == FieldType::DateTime;
            result.appendVariant(c, date ? QVariant(toOleDate(v.toDateTime())) : v);
        }
        result.endRow();
    }
    // Only a statement without result columns reports affected rows; a query reports 0.
    result.rowsAffected = record.isEmpty() ? query.numRowsAffected() : 0;
    return result;
}

} // namespace kobri::db
