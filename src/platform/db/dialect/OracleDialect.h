#pragma once

#include <QStringList>

struct sqlite3;

namespace kobri::db::dialect
{

/// The database engines the adapter writes for.
enum class Engine { Sqlite, Postgres };

/**
 * @brief Rewrites one statement written for Oracle into the statements that do the same on the host database of
 * the given engine: the embedded SQLite file or the PostgreSQL server.
 *
 * Parameters arrive as numbered placeholders "?N"; SQLite keeps them, PostgreSQL reads them as "$N". An anonymous
 * "BEGIN ... END;" block becomes one statement per inner statement; everything else becomes one
 * statement. @throws DbError naming the construct when the text is outside the supported subset or cannot be
 * written exactly for the engine.
 */
QStringList translate(const QString& oracleSql, Engine engine = Engine::Sqlite);

/// Registers the SQL functions the rewritten statements call (to_char, trunc, decimal arithmetic, sum, ...) on a
/// connection.
void installFunctions(sqlite3* db);

} // namespace kobri::db::dialect
