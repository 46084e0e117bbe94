#pragma once

#include <QLocale>
#include <QString>

namespace kobri::forms
{

/**
 * @brief The text forms of the numeric edit: reading a typed text as a number, and writing a number with
 * a fixed number of decimals in the separators of a locale.
 */
class NumberText
{
public:
    explicit NumberText(const QLocale& locale = QLocale());

    QChar decimalSeparator() const { return m_decimal; }

    /// Digits and the first decimal separator count, everything else is dropped; a leading "-" negates a
    /// value that has digits. Text without digits reads as 0.
    double parse(const QString& text) const;
    /// Fixed notation with exactly `decimals` digits after the separator, no thousands separators.
    QString editForm(double value, int decimals) const;
    /// The edit form, or with thousands separators when `separators` is set.
    QString displayForm(double value, int decimals, bool separators) const;

private:
    QLocale m_locale;
    QChar m_decimal;
};

} // namespace kobri::forms
