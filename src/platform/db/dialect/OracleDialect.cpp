/*
 * Turns Oracle text into host statements by parsing it once with StatementParser and writing each
 * parsed statement with one of two emitters. SQLite text comes from a SqliteEmitter, while
 * PostgreSQL text comes from a PostgresEmitter whose parameter list stays with each statement.
 */
#include "db/dialect/OracleDialect.h"

#include "db/dialect/DecimalSum.h"
#include "db/dialect/PostgresEmitter.h"
#include "db/dialect/SqlFunctions.h"
#include "db/dialect/SqliteEmitter.h"
#include "db/dialect/StatementParser.h"

namespace kobri::db::dialect
{

QStringList translate(const QString& oracleSql, Engine engine)
{
    QStringList statements;
    if (engine == Engine::Postgres) {
        for (const ServerStatement& s : translateForServer(oracleSql))
            statements << s.text;
        return statements;
    }
    for (const Statement& s : StatementParser::parse(oracleSql))
        statements << SqliteEmitter().statement(s);
    return statements;
}

std::vector<ServerStatement> translateForServer(const QString& oracleSql)
{
    std::vector<ServerStatement> statements;
    for (const Statement& s : StatementParser::parse(oracleSql)) {
        // A fresh emitter for each statement, so its $k numbering and its parameter list start
        // over with every statement.
        const PostgresEmitter emitter;
        QString text = emitter.statement(s);
        // parameters() is read only after statement() has written the text, which is what fills
        // it.
        statements.push_back({std::move(text), emitter.parameters()});
    }
    return statements;
}

void installFunctions(sqlite3* db)
{
    SqlFunctions::install(db);
    DecimalSum::install(db);
}

} // namespace kobri::db::dialect
