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
    /**
     * A text in the display form ("1.234,56": thousands separators between groups of three digits, then the
     * decimal separator and its digits) without its thousands separators; any other text as it is. One
     * thousands separator without a decimal separator ("1.234") is the display form only for an edit without
     * decimals: with decimals, the display form always holds the decimal separator, and the point is read as
     * the decimal one, as when it is typed.
     */
    QString withoutThousands(const QString& text, int decimals) const;

private:
    QLocale m_locale;
    QChar m_decimal;
    QString m_group;
};

} // namespace kobri::forms
