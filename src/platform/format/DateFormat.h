#pragma once

#include <QString>
#include <vector>

namespace kobri::format
{

/**
 * @brief A date-time display format ("dd/mm/yyyy", "dd/mm/yyyy hh:nn") compiled once; see DisplayFormat for
 * the notation. Month and day names come from the default QLocale.
 */
class DateFormat
{
public:
    DateFormat() = default;
    explicit DateFormat(const QString& pattern);

    /// @param oleDate an OLE Automation day count; 0 or less, or past 31/12/9999, gives an empty text.
    QString format(double oleDate) const;
    /// The same format in spreadsheet notation ("dd/mm/yyyy", minutes as "mm").
    QString excelFormat() const;

private:
    enum class Part {
        Literal,
        Day,
        Day2,
        DayShort,
        DayLong,
        Month,
        Month2,
        MonthShort,
        MonthLong,
        Year2,
        Year4,
        Hour,
        Hour2,
        Minute,
        Minute2,
        Second,
        Second2,
        Millis
    };
    struct Token {
        Part part;
        QString text;
    };
    void compile(const QString& pattern);
    void addPart(Part part, const QString& source);

    std::vector<Token> m_tokens;
};

} // namespace kobri::format
