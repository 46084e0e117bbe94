// The Oracle dialect translator: any text is translated or refused with DbError, never a crash.
#include "FuzzInput.h"
#include "db/DbError.h"
#include "db/dialect/OracleDialect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        kobri::db::dialect::translate(fuzzText(data, size));
    } catch (const kobri::db::DbError&) {
    }
    return 0;
}
