#include "db/dialect/PostgresRuntime.h"

namespace kobri::db::dialect
{

QString postgresRuntimeSql()
{
    return QStringLiteral(R"sql(
CREATE SCHEMA IF NOT EXISTS kobri_dialect;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_plus(a numeric, b numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_plus(a timestamp, days numeric) RETURNS timestamp
    LANGUAGE sql IMMUTABLE AS $$ SELECT CAST(a + days * interval '1 day' AS timestamp(0)) $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_plus(days numeric, a timestamp) RETURNS timestamp
    LANGUAGE sql IMMUTABLE AS $$ SELECT CAST(a + days * interval '1 day' AS timestamp(0)) $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_minus(a numeric, b numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS $$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_minus(a timestamp, days numeric) RETURNS timestamp
    LANGUAGE sql IMMUTABLE AS $$ SELECT CAST(a - days * interval '1 day' AS timestamp(0)) $$;
CREATE OR REPLACE FUNCTION kobri_dialect.ora_minus(a timestamp, b timestamp) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS $$ SELECT CAST(extract(epoch FROM a - b) AS numeric) / 86400 $$;
-- Oracle reads a date given to TO_DATE as its text in the session's date format, DD/MM/RRRR.
CREATE OR REPLACE FUNCTION kobri_dialect.to_date(a timestamp, mask text) RETURNS timestamp
    LANGUAGE sql STABLE AS $$ SELECT oracle.to_date(to_char(a, 'DD/MM/YYYY'), mask) $$;
)sql");
}

} // namespace kobri::db::dialect
