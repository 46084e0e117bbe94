#pragma once

struct sqlite3;

namespace kobri::db::dialect
{

/**
 * @brief Oracle's SUM on the embedded engine, as an aggregate and as a window function. Whole numbers add up
 * exactly; with decimals each value is added as the server adds decimals (OracleNumber::add), so the cents of
 * thousands of amounts never gather binary noise: the sum of 0.1 and 0.2 is 0.3. Null values are skipped, no
 * value gives null, and a text that is not a number raises ORA-01722.
 */
class DecimalSum
{
public:
    /// Registers it as "sum" on one connection, in place of SQLite's own. @throws DbError
    static void install(sqlite3* db);
};

} // namespace kobri::db::dialect
