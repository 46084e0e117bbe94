#include "forms/NumberText.h"

namespace kobri::forms
{

NumberText::NumberText(const QLocale& locale) : m_locale(locale), m_decimal(locale.decimalPoint().at(0)) {}

double NumberText::parse(const QString& text) const
{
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

} // namespace kobri::forms
