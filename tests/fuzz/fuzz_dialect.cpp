// The Oracle dialect translator: any text is translated for each engine or refused with DbError, never a crash.
#include "FuzzInput.h"
#include "db/DbError.h"
#include "db/postgres/PostgresEmitter.h"
#include "db/sqlite/SqliteEmitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    try {
        kobri::db::dialect::translateForSqlite(text);
    } catch (const kobri::db::DbError&) {
    }
    try {
        kobri::db::dialect::translateForServer(text);
    } catch (const kobri::db::DbError&) {
    }
    return 0;
}
