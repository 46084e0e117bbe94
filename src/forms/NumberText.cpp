/*
 * Converts between typed text and numbers in one locale's separators. parse() keeps only digits
 * and the first decimal separator; the written forms come from QLocale in fixed notation.
 */
#include "forms/NumberText.h"

#include <QRegularExpression>

namespace kobri::forms
{

NumberText::NumberText(const QLocale& locale)
    : m_locale(locale), m_decimal(locale.decimalPoint().at(0)), m_group(locale.groupSeparator())
{
}

double NumberText::parse(const QString& text) const
{
    // Digits are gathered in C-locale form behind a leading "0". With ',' as decimal, "-1.234,5"
    // becomes "01234.5" and reads as -1234.5.
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        } else if (c == m_decimal && !separatorSeen) {
            digits += u'.';
            separatorSeen = true;
        }
    }
    const double value = QLocale::c().toDouble(digits);
    const bool hasDigits = digits != QStringLiteral("0");
    // Text without digits, such as "-", reads as plain 0 and is not negated.
    return hasDigits && text.startsWith(u'-') ? -value : value;
}

QString NumberText::editForm(double value, int decimals) const
{
    return displayForm(value, decimals, false);
}

QString NumberText::displayForm(double value, int decimals, bool separators) const
{
    QLocale locale = m_locale;
    locale.setNumberOptions(separators ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', decimals);
    // a value that rounds to zero is written without a sign
    if (text.startsWith(locale.negativeSign()) && parse(text) == 0)
        text.remove(0, locale.negativeSign().size());
    return text;
}

QString NumberText::withoutThousands(const QString& text, int decimals) const
{
    const QRegularExpression displayForm(QStringLiteral("^-?[0-9]{1,3}(?:%1[0-9]{3})+(%2[0-9]*)?$")
                                             .arg(QRegularExpression::escape(m_group),
                                                  QRegularExpression::escape(QString(m_decimal))));
    const QRegularExpressionMatch match = displayForm.match(text);
    if (!match.hasMatch())
        return text;
    // When the edit has decimals, one group separator with no decimal part is left in place, so
    // "1.234" (group '.') is later read as 1,234. "1.234.567" becomes "1234567".
    const bool pointIsDecimal = decimals > 0 && text.count(m_group) == 1 && !match.hasCaptured(1);
    return pointIsDecimal ? text : QString(text).remove(m_group);
}

} // namespace kobri::forms
