// The Oracle dialect translator: any text is translated for each engine or refused with DbError, never a crash.
#include "FuzzInput.h"
#include "db/DbError.h"
#include "db/dialect/OracleDialect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    for (const auto engine : {kobri::db::dialect::Engine::Sqlite, kobri::db::dialect::Engine::Postgres}) {
        try {
            kobri::db::dialect::translate(text, engine);
        } catch (const kobri::db::DbError&) {
        }
    }
    return 0;
}
