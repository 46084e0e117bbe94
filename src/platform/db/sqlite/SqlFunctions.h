#pragma once

struct sqlite3;

namespace kobri::db::dialect
{

/**
 * @brief The SQL functions that rewritten statements call, registered on one SQLite connection with
 * Oracle's meaning: to_char, to_date, trunc, round, initcap, Unicode upper and lower, substr, instr,
 * concat (null as empty), a case-sensitive like, ora_plus / ora_minus for date arithmetic in days and for decimal
 * sums, ora_times for decimal products, and Oracle's decimal sum (DecimalSum).
 */
class SqlFunctions
{
public:
    /// @throws DbError when SQLite refuses a registration.
    static void install(sqlite3* db);
};

} // namespace kobri::db::dialect
