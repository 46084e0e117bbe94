#pragma once

#include <QString>
#include <QStringList>

namespace kobri::db::dialect
{

/**
 * @brief Oracle's date functions over the embedded database's ISO text dates "YYYY-MM-DD HH:MM:SS":
 * TO_CHAR and TO_DATE with Oracle masks (month and day names in the session's date language,
 * Portuguese unless the call names another), TRUNC, and date arithmetic in days.
 */
class OracleDate
{
public:
    enum class Language { Portuguese, English };

    struct Parts {
        int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    };

    /// Reads "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; false when the text is not such a date.
    static bool parseIso(QStringView text, Parts& parts);
    static QString iso(const Parts& parts);

    /// TO_CHAR(date, mask). @throws DbError for an element outside the supported masks.
    static QString format(const Parts& date, const QString& mask, Language language = Language::Portuguese);
    /// TO_DATE(text, mask) as ISO text. @throws DbError with Oracle's message when the text does not fit.
    static QString parse(const QString& text, const QString& mask, Language language = Language::Portuguese);
    /// TRUNC(date, unit) with unit DD (default), MM/MON/MONTH, YYYY/YEAR, HH/HH24 or MI.
    static QString trunc(const Parts& date, const QString& unit);
    /// The language named by an NLS parameter text such as "NLS_DATE_LANGUAGE = ENGLISH".
    static Language languageOf(const QString& nlsParameter);

    /// Days since 0001-01-01 with the time as a fraction, for date arithmetic.
    static double dayNumber(const Parts& date);
    static Parts fromDayNumber(double days);
};

} // namespace kobri::db::dialect
