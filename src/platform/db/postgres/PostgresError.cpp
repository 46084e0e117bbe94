/*
 * Turns a libpq failure into an Oracle-style message. It takes the result's primary message, or
 * the connection's last error when there is no result or no primary field. It then puts before
 * that message an Oracle code looked up by the result's SQLSTATE.
 */
#include "db/postgres/PostgresError.h"

#include <QHash>
#include <libpq-fe.h>

namespace kobri::db {

QString postgresErrorAsOracle(const PGresult* result, PGconn* connection)
{
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const QString message = QString::fromUtf8(primary ? primary : PQerrorMessage(connection)).trimmed();
    if (message.startsWith(QLatin1String("ORA-")))
        return message; // raised so by a server function
    static const QHash<QByteArray, QString> codes = {
        {"23505", QStringLiteral("ORA-00001: unique constraint violated")},
        {"23502", QStringLiteral("ORA-01400: cannot insert NULL")},
        {"42P01", QStringLiteral("ORA-00942: table or view does not exist")},
        {"42703", QStringLiteral("ORA-00904: invalid identifier")},
        {"42883", QStringLiteral("ORA-00904: invalid identifier")},
        {"42601", QStringLiteral("ORA-00900: invalid SQL statement")},
    };
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // A result without a SQLSTATE, or with one outside the table, finds no code and the bare
    // message is returned. For example, SQLSTATE 23505 with message m gives "ORA-00001: unique
    // constraint violated (m)".
    const QString code = codes.value(QByteArray(state ? state : ""));
    return code.isEmpty() ? message : code + QStringLiteral(" (") + message + u')';
}

} // namespace kobri::db
