#pragma once

#include <QString>

namespace kobri::db::dialect
{

/// The search path the PostgreSQL statements are written for: orafce's Oracle functions first, then the
/// dialect's own, then the server's.
inline constexpr const char* postgresSearchPath = "oracle, kobri_dialect, pg_catalog, public";

/**
 * @brief The SQL that creates, in the schema KOBRI_DIALECT of a PostgreSQL database, the functions the statements
 * written for the server call: ORA_PLUS and ORA_MINUS (Oracle's arithmetic of numbers, of dates and days, and the
 * days between two dates) and TO_DATE of a date. Idempotent; run once per database by whoever creates its schema.
 */
QString postgresRuntimeSql();

} // namespace kobri::db::dialect
