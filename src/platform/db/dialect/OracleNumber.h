#pragma once

#include <QString>

namespace kobri::db::dialect
{

/**
 * @brief Oracle's number semantics over doubles: decimal (not binary) rounding and truncation, the
 * default text of a number, and TO_CHAR number masks such as '09', '9999.9' or 'FM990D00'.
 */
class OracleNumber
{
public:
    /// ROUND(x, digits): half away from zero on the decimal digits of x (1.005 rounds to 1.01).
    static double round(double x, int digits);
    /// TRUNC(x, digits): drops decimal digits toward zero.
    static double trunc(double x, int digits);
    /// The text Oracle gives a number without a mask: 5, 6.5, .5, -.25.
    static QString text(double x);
    /// TO_CHAR(x, mask). Blank sign position for positive values; '#' repeated when the mask is too
    /// small. @throws DbError for a mask outside 9, 0, ',', '.', G, D and FM.
    static QString format(double x, const QString& mask);

private:
    static double roundDecimal(double x, int digits, bool truncate);
};

} // namespace kobri::db::dialect
