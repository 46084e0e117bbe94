/*
 * Holds the server-side helper functions and operators as one static SQL script, and derives a
 * version stamp from the script's own text. postgresRuntimeVersion hashes the script with MD5, so
 * any edit to the text changes the stamp. postgresRuntimeSql appends a COMMENT ON SCHEMA carrying
 * that stamp, so running the script leaves the schema marked with this build's stamp. Schema
 * creation uses IF NOT EXISTS, functions use CREATE OR REPLACE, and the operators sit behind a
 * catalog check, so the script can run again on a database that already holds them.
 */
#include "db/postgres/PostgresRuntime.h"

#include <QCryptographicHash>

namespace kobri::db::dialect
{

namespace
{

// In the script, the date forms of ORA_PLUS and ORA_MINUS cast to timestamp(0), dropping fractions
// of a second. Two timestamps 36 hours apart give 1.5 days. ORA_DAY_FROM steps back one
// microsecond before truncating, so a midnight stays itself while 10:00 moves to the next
// midnight. The numeric bounds are infinite, leaving the decision to ORA_IN_DAYS. NUMBER_TEXT
// turns any '#' into a field wholly of '#'. ORACLE_TEXT gives 0.50 as ".5" and -0.25 as "-.25".
// The operator name ~~ is the one LIKE is written as, so a numeric LIKE text reaches NUMBER_LIKE
// through the search path.
const QString& functionsSql()
{
    // Every function is labelled for what it is, so that the planner may share a statement among its parallel
    // workers: IMMUTABLE where the result follows from the arguments alone, STABLE where it follows the session's
    // settings too (the server's number and date formats).
    static const QString text = QStringLiteral(R"sql(
CREATE SCHEMA IF NOT EXISTS kobri_dialect;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_plus(a numeric, b numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_plus(a timestamp, days numeric) RETURNS timestamp
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CAST(a + days * interval '1 day' AS timestamp(0)) $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_plus(days numeric, a timestamp) RETURNS timestamp
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CAST(a + days * interval '1 day' AS timestamp(0)) $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_minus(a numeric, b numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_minus(a timestamp, days numeric) RETURNS timestamp
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CAST(a - days * interval '1 day' AS timestamp(0)) $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_minus(a timestamp, b timestamp) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CAST(extract(epoch FROM a - b) AS numeric) / 86400 $$;
-- Oracle reads a date given to TO_DATE as its text in the session's date format, DD/MM/RRRR.
CREATE OR REPLACE FUNCTION kobri_dialect.to_date(a timestamp, mask text) RETURNS timestamp
    LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT oracle.to_date(to_char(a, 'DD/MM/YYYY'), mask) $$;
-- "trunc(column) between a and b" as a range on the stored date, which the planner can estimate from the column's
-- figures and serve from its index: from the first midnight at or after a up to (not including) the midnight after
-- b. ORA_IN_DAYS is true for dates, where the range alone decides; for numbers the range covers every value and
-- ORA_IN_DAYS is the condition as written. Taking the column first, it also gives untyped bounds the column's type.
CREATE OR REPLACE FUNCTION kobri_dialect.ora_in_days(a timestamp, low timestamp, high timestamp) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT true $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_in_days(a numeric, low numeric, high numeric) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT trunc(a) BETWEEN low AND high $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_day_from(a timestamp) RETURNS timestamp
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT date_trunc('day', a - interval '1 microsecond') + interval '1 day' $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_day_from(a numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT numeric '-Infinity' $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_day_after(a timestamp) RETURNS timestamp
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT date_trunc('day', a) + interval '1 day' $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_day_after(a numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT numeric 'Infinity' $$;
-- A number too wide for its mask is all '#' in Oracle, over the sign's place too; the server leaves the sign's blank.
CREATE OR REPLACE FUNCTION kobri_dialect.number_text(formatted text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN strpos(formatted, '#') > 0
                                            THEN repeat('#', length(formatted)) ELSE formatted END $$;
CREATE OR REPLACE FUNCTION kobri_dialect.to_char(a numeric, mask text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT kobri_dialect.number_text(pg_catalog.to_char(a, mask)) $$;
CREATE OR REPLACE FUNCTION kobri_dialect.to_char(a integer, mask text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT kobri_dialect.number_text(pg_catalog.to_char(a, mask)) $$;
CREATE OR REPLACE FUNCTION kobri_dialect.to_char(a bigint, mask text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT kobri_dialect.number_text(pg_catalog.to_char(a, mask)) $$;
CREATE OR REPLACE FUNCTION kobri_dialect.to_char(a double precision, mask text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT kobri_dialect.number_text(pg_catalog.to_char(a, mask)) $$;
-- Oracle reads a number given to LIKE, UPPER or LOWER as its text: no trailing zeros, no zero before the decimal
-- point (.5).
CREATE OR REPLACE FUNCTION kobri_dialect.oracle_text(a numeric) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT regexp_replace(trim_scale(a)::text, '^(-?)0\.', '\1.') $$;
CREATE OR REPLACE FUNCTION kobri_dialect.upper(a numeric) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT kobri_dialect.oracle_text(a) $$;
CREATE OR REPLACE FUNCTION kobri_dialect.lower(a numeric) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT kobri_dialect.oracle_text(a) $$;
CREATE OR REPLACE FUNCTION kobri_dialect.number_like(a numeric, pattern text) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT kobri_dialect.oracle_text(a) LIKE pattern $$;
CREATE OR REPLACE FUNCTION kobri_dialect.number_not_like(a numeric, pattern text) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT kobri_dialect.oracle_text(a) NOT LIKE pattern $$;
DO $$ BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = '~~' AND oprleft = 'numeric'::regtype) THEN
        CREATE OPERATOR kobri_dialect.~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = kobri_dialect.number_like);
        CREATE OPERATOR kobri_dialect.!~~ (LEFTARG = numeric, RIGHTARG = text,
                                           FUNCTION = kobri_dialect.number_not_like);
    END IF;
END $$;
)sql");
    // Returns a reference to the one static string, so the hash and the script that is run come
    // from the same text.
    return text;
}

} // namespace

QString postgresRuntimeVersion()
{
    // Computed once per process. The stamp is hex digits only, so it can go inside the quoted
    // literal of the COMMENT statement without escaping.
    static const QString version =
        QString::fromLatin1(QCryptographicHash::hash(functionsSql().toUtf8(), QCryptographicHash::Md5).toHex());
    return version;
}

QString postgresRuntimeSql()
{
    // The COMMENT comes last in the script, so the stamp is written only after every statement
    // before it has run.
    return functionsSql() + u"COMMENT ON SCHEMA kobri_dialect IS '"_qs + postgresRuntimeVersion() + u"';\n"_qs;
}

} // namespace kobri::db::dialect
