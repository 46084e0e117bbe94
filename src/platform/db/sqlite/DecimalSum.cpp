#include "db/sqlite/DecimalSum.h"

#include "db/DbError.h"
#include "db/sqlite/OracleNumber.h"

#include <sqlite3.h>

namespace kobri::db::dialect
{

namespace
{

/// The values of the group or window frame; SQLite hands it zero-filled.
struct SumState {
    double decimal;         ///< every value added as a decimal
    sqlite3_int64 whole;    ///< the exact sum while it holds only whole numbers
    sqlite3_int64 values;   ///< non-null values
    sqlite3_int64 decimals; ///< values that are not whole numbers
    bool overflow;          ///< the whole numbers no longer fit in 64 bits
};

SumState* stateOf(sqlite3_context* ctx, bool create)
{
    return static_cast<SumState*>(sqlite3_aggregate_context(ctx, create ? int(sizeof(SumState)) : 0));
}

/// Adds (sign 1) or takes back (sign -1, a row leaving a window frame) one value.
void accumulate(sqlite3_context* ctx, sqlite3_value* value, int sign)
{
    const int type = sqlite3_value_numeric_type(value);
    if (type == SQLITE_NULL)
        return;
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
    SumState* state = stateOf(ctx, true);
    if (!state)
        return sqlite3_result_error_nomem(ctx);
    const sqlite3_int64 whole = sqlite3_value_int64(value);
    if (type == SQLITE_INTEGER)
        state->overflow |= sign > 0 ? __builtin_add_overflow(state->whole, whole, &state->whole)
                                    : __builtin_sub_overflow(state->whole, whole, &state->whole);
    else
        state->decimals += sign;
    state->values += sign;
    state->decimal = OracleNumber::add(state->decimal, sign * sqlite3_value_double(value));
}

void step(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    accumulate(ctx, argv[0], 1);
}

void inverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    accumulate(ctx, argv[0], -1);
}

void result(sqlite3_context* ctx)
{
    const SumState* state = stateOf(ctx, false);
    if (!state || state->values == 0)
        sqlite3_result_null(ctx);
    else if (state->decimals == 0 && !state->overflow)
        sqlite3_result_int64(ctx, state->whole);
    else
        sqlite3_result_double(ctx, state->decimal);
}

} // namespace

void DecimalSum::install(sqlite3* db)
{
    const int rc = sqlite3_create_window_function(db, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, step,
                                                  result, result, inverse, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("Oracle dialect: cannot register the function sum: %1")
                          .arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

} // namespace kobri::db::dialect
