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
 * days between two dates), TO_DATE of a date, the day ranges, the masks' texts and numbers read as Oracle's texts.
 * Idempotent. It leaves postgresRuntimeVersion() as the schema's comment, by which a session tells whether the
 * server holds the functions of this build.
 */
QString postgresRuntimeSql();

/// Names the functions of postgresRuntimeSql(): it changes whenever they do.
QString postgresRuntimeVersion();

} // namespace kobri::db::dialect
