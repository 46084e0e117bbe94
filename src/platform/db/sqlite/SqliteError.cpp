/*
 * Rewords an SQLite error message as the Oracle server words the same fault. It checks prefixes in
 * a fixed order, first match wins, and passes a text already starting "ORA-", or any unmatched
 * text, through unchanged.
 */
#include "db/sqlite/SqliteError.h"

#include <QRegularExpression>

namespace kobri::db {

QString sqliteErrorAsOracle(const QString& sqliteMessage)
{
    if (sqliteMessage.startsWith(QLatin1String("ORA-")))
        return sqliteMessage;
    static const QRegularExpression column(QStringLiteral("^no such (?:column|function): (.*)$"));
    // The captured name is upper-cased: "no such column: foo" becomes "ORA-00904: \"FOO\": invalid
    // identifier".
    if (const auto m = column.match(sqliteMessage); m.hasMatch())
        return QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(m.captured(1).toUpper());
    if (sqliteMessage.startsWith(QLatin1String("no such table")))
        return QStringLiteral("ORA-00942: table or view does not exist");
    if (sqliteMessage.startsWith(QLatin1String("UNIQUE constraint failed")))
        return QStringLiteral("ORA-00001: unique constraint violated");
    // 28 is the length of the matched prefix, so "NOT NULL constraint failed: T.C" gives "(T.C)".
    if (sqliteMessage.startsWith(QLatin1String("NOT NULL constraint failed: ")))
        return QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(sqliteMessage.mid(28));
    if (sqliteMessage.contains(QLatin1String("syntax error")))
        return QStringLiteral("ORA-00900: invalid SQL statement (%1)").arg(sqliteMessage);
    return sqliteMessage;
}

} // namespace kobri::db
