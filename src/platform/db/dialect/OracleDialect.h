#pragma once

#include <QStringList>
#include <vector>

struct sqlite3;

namespace kobri::db::dialect
{

/// The database engines the adapter writes for.
enum class Engine { Sqlite, Postgres };

/**
 * @brief Rewrites one statement written for Oracle into the statements that do the same on the host database of
 * the given engine: the embedded SQLite file or the PostgreSQL server.
 *
 * Parameters arrive as numbered placeholders "?N"; SQLite keeps them, PostgreSQL numbers them $1, $2, ... without
 * gaps in each statement. An anonymous
 * "BEGIN ... END;" block becomes one statement per inner statement; everything else becomes one
 * statement. @throws DbError naming the construct when the text is outside the supported subset or cannot be
 * written exactly for the engine.
 */
QStringList translate(const QString& oracleSql, Engine engine = Engine::Sqlite);

/// One statement for the PostgreSQL server: its parameters are numbered $1, $2, ... without gaps.
struct ServerStatement {
    QString text;
    std::vector<int> parameters; ///< per $k, the number N of the Oracle text's "?N"
};

/// translate() for the PostgreSQL server, with the parameters each statement takes. @throws DbError
std::vector<ServerStatement> translateForServer(const QString& oracleSql);

/// Registers the SQL functions the rewritten statements call (to_char, trunc, decimal arithmetic, sum, ...) on a
/// connection.
void installFunctions(sqlite3* db);

} // namespace kobri::db::dialect
