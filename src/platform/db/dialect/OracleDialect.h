#pragma once

#include <QStringList>

struct sqlite3;

namespace kobri::db::dialect
{

/**
 * @brief Rewrites one statement written for Oracle into the SQLite statements that do the same on the
 * embedded host database.
 *
 * Parameters arrive as SQLite numbered placeholders "?N" and are kept as they are. An anonymous
 * "BEGIN ... END;" block becomes one statement per inner statement; everything else becomes one
 * statement. @throws DbError naming the construct when the text is outside the supported subset.
 */
QStringList translate(const QString& oracleSql);

/// Registers the SQL functions the rewritten statements call (to_char, trunc, decimal arithmetic, sum, ...) on a
/// connection.
void installFunctions(sqlite3* db);

} // namespace kobri::db::dialect
