#pragma once

#include "db/Field.h"
#include "format/DateFormat.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <vector>

namespace kobri::format
{

/// The two separators a number is written with; by default those of the default QLocale (pt_BR: ',' and '.').
struct NumberSeparators {
    QChar decimal = QLatin1Char(',');
    QChar thousands = QLatin1Char('.');
    static NumberSeparators fromLocale(const QLocale& locale = QLocale());
};

/**
 * @brief A display format in the notation of the grids, fields and print layouts, compiled once and applied
 * to many values.
 *
 * Numbers ("#,###,###,##0.00", "000000", "Total:,0", " ,0.00%;- ,0.00%"):
 * - '0' is a digit that is always written, '#' one written only when significant; the first '.' marks the
 *   decimal point; a ',' anywhere in a section asks for thousands separators;
 * - up to three sections separated by ';': positive (and zero), negative, zero. A negative value formatted
 *   with a negative section is written without sign; with the first section it gets a leading '-'. An empty
 *   section falls back to the first one;
 * - every other character, and text between '...' or "...", is a literal: a '%' is written as it is and does
 *   not scale the value;
 * - rounding is half away from zero on the value read to 15 significant digits, the precision a double
 *   carries: 1.005 with "0.00" gives "1,01", and sums that drift in the last binary digits land on the cent.
 *   A value that rounds to zero is written as zero, without sign.
 * An empty number format writes the value in plain notation (up to 15 significant digits, no grouping).
 *
 * Dates ("dd/mm/yyyy"): d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn (minutes; m right after
 * h means minutes too), s, ss, zzz; '/' and ':' are written as they are; quoted text is literal. An empty
 * date format gives "dd/mm/yyyy", with " hh:nn:ss" when the value carries a time. Day counts of 0 or less
 * are missing dates and give an empty text, as do those past 31/12/9999, the last day the count can hold.
 */
class DisplayFormat
{
public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString& pattern, NumberSeparators separators = NumberSeparators::fromLocale());

    const QString& pattern() const { return m_pattern; }
    bool isEmpty() const { return m_pattern.isEmpty(); }

    QString formatNumber(double value) const;
    /// @param oleDate an OLE Automation day count (days since 30/12/1899, fraction = time of day).
    QString formatDate(double oleDate) const;
    /// A dataset value of the given type as display text; null gives an empty text.
    QString formatValue(const QVariant& value, db::FieldType type) const;

    /// The same format as a spreadsheet number format code (Excel notation, independent of locale);
    /// empty for "General".
    QString excelFormat(db::FieldType type) const;

private:
    struct Token {
        enum Kind { Literal, Digit, Point } kind;
        QString text; // literal text
        bool zero = false;
    };
    struct Section {
        std::vector<Token> tokens;
        int intPlaceholders = 0;
        int minIntDigits = 0;
        int minDecimals = 0;
        int maxDecimals = 0;
        bool grouping = false;
        bool empty() const { return tokens.empty(); }
    };

    static Section compileSection(QStringView text);
    QString applySection(const Section& section, double absValue, bool withSign) const;
    QString formatGeneral(double value) const;
    static QString excelSection(const Section& section);

    QString m_pattern;
    NumberSeparators m_separators;
    std::vector<Section> m_sections;
    DateFormat m_date;
};

} // namespace kobri::format
