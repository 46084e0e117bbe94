#include "db/dialect/OracleDialect.h"

#include "db/dialect/DecimalSum.h"
#include "db/dialect/SqlFunctions.h"
#include "db/dialect/StatementTranslator.h"

namespace kobri::db::dialect
{

QStringList translate(const QString& oracleSql)
{
    return StatementTranslator::translate(oracleSql);
}

void installFunctions(sqlite3* db)
{
    SqlFunctions::install(db);
    DecimalSum::install(db);
}

} // namespace kobri::db::dialect
