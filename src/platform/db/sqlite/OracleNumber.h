#pragma once

#include <QString>

namespace kobri::db::dialect
{

/**
 * @brief Oracle's number semantics over doubles: decimal (not binary) rounding and truncation, sums and products
 * of decimals without binary noise, the default text of a number, and TO_CHAR number masks such as '09',
 * '9999.9' or 'FM990D00'.
 */
class OracleNumber
{
public:
    /// ROUND(x, digits): half away from zero on the decimal digits of x (1.005 rounds to 1.01).
    static double round(double x, int digits);
    /// TRUNC(x, digits): drops decimal digits toward zero.
    static double trunc(double x, int digits);
    /**
     * x + y as the server's decimal numbers give it: the binary sum rounded to the 15 significant digits of the
     * larger operand, so 6.1 - 6 is 0.1 and 0.1 + 0.2 is 0.3, not 0.0999999999999996 and 0.30000000000000004.
     */
    static double add(double x, double y);
    /// x * y as the server's decimal numbers give it: rounded to 15 significant digits, so 3 * 1.1 is 3.3.
    static double multiply(double x, double y);
    /// The text Oracle gives a number without a mask: 5, 6.5, .5, -.25.
    static QString text(double x);
    /// TO_CHAR(x, mask). Blank sign position for positive values; '#' repeated when the mask is too
    /// small. @throws DbError for a mask outside 9, 0, ',', '.', G, D and FM.
    static QString format(double x, const QString& mask);

private:
    static double roundDecimal(double x, int digits, bool truncate);
};

} // namespace kobri::db::dialect
