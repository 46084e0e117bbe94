/*
 * Builds the setup script for the PostgreSQL side of the dialect. The number overloads of ORA_PLUS
 * and ORA_MINUS simply add or subtract. The timestamp overloads add or subtract days and cast back
 * to timestamp(0), which drops fractions of a second. The difference of two timestamps is its
 * epoch seconds divided by 86400, a fractional count of days. TO_DATE of a timestamp formats it as
 * DD/MM/YYYY and passes that text to the oracle schema's TO_DATE.
 */
#include "db/dialect/PostgresRuntime.h"

namespace kobri::db::dialect
{

QString postgresRuntimeSql()
{
    // TO_CHAR_NOMES repeatedly takes the shortest prefix before the first MONTH, MON, DAY or DY.
    // It formats that prefix with the server's to_char and appends the matching name. MONTH is
    // tried before MON so that "MONTH" is not read as MON followed by "TH". The day of the week (0
    // for Sunday) gets 1 added to index the 1-based array. MONTH pads to the longest month name, 9
    // characters, and DAY to the longest day name, 13. A lower-case first letter gives a
    // lower-case name, and a lower-case second letter gives an initial capital. For example,
    // 'Month' in March gives "Março    ". Whatever follows the last name is formatted on its own.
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
-- TO_CHAR of a date with Oracle's month and day names (MONTH, MON, DAY, DY) in Brazilian Portuguese, the session's
-- date language; the names follow the case of the mask and MONTH and DAY fill the width of the longest name.
CREATE OR REPLACE FUNCTION kobri_dialect.to_char_nomes(a timestamp, mask text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    months constant text[] := ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO', 'AGOSTO',
                                     'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO'];
    days constant text[] := ARRAY['DOMINGO', 'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA', 'QUINTA-FEIRA',
                                  'SEXTA-FEIRA', 'SÁBADO'];
    month integer := extract(month FROM a);
    day integer := extract(dow FROM a) + 1;
    rest text := mask;
    result text := '';
    piece text[];
    name text;
BEGIN
    IF a IS NULL THEN
        RETURN NULL;
    END IF;
    LOOP
        piece := regexp_match(rest, '^(.*?)(MONTH|MON|DAY|DY)(.*)$', 'i');
        EXIT WHEN piece IS NULL;
        name := CASE upper(piece[2])
                WHEN 'MONTH' THEN rpad(months[month], (SELECT max(length(m)) FROM unnest(months) m))
                WHEN 'MON' THEN upper(left(months[month], 3))
                WHEN 'DAY' THEN rpad(days[day], (SELECT max(length(d)) FROM unnest(days) d))
                ELSE left(days[day], 3) END;
        result := result || coalesce(pg_catalog.to_char(a, piece[1]), '') || CASE
                  WHEN piece[2] ~ '^[a-z]' THEN lower(name)
                  WHEN piece[2] ~ '^.[a-z]' THEN left(name, 1) || lower(substr(name, 2))
                  ELSE name END;
        rest := piece[3];
    END LOOP;
    RETURN result || coalesce(pg_catalog.to_char(a, rest), '');
END
$$;
)sql");
}

} // namespace kobri::db::dialect
