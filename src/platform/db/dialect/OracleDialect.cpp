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
    const SqliteEmitter sqlite;
    const PostgresEmitter postgres;
    const SqlEmitter& emitter = engine == Engine::Sqlite ? static_cast<const SqlEmitter&>(sqlite) : postgres;
    QStringList statements;
    for (const Statement& s : StatementParser::parse(oracleSql))
        statements << emitter.statement(s);
    return statements;
}

void installFunctions(sqlite3* db)
{
    SqlFunctions::install(db);
    DecimalSum::install(db);
}

} // namespace kobri::db::dialect
