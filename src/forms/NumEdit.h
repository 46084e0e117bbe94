#pragma once

#include "forms/NumKeyFilter.h"
#include "forms/NumberText.h"

#include <QLineEdit>

/**
 * @brief One-line edit for numbers with a fixed number of decimal places.
 *
 * While focused it shows the plain number (edit form) and filters every key so the text stays a valid
 * number; unfocused it paints the display form (thousands separators if wanted). Leaving it checks the
 * optional range [MinValue, MaxValue] (both 0: no range); a value outside keeps the focus in the control.
 * Screens read and write the number through Value() and never parse the text themselves.
 */
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    /// The number read from the text (0 for a text without digits).
    double Value() const;
    /// Writes the edit form of the value; selects all when focused.
    void setValue(double value);

    int Decimals() const { return m_decimals; }
    /// 0 to 255; rewrites the text with the new number of decimals.
    void setDecimals(int decimals);

    /// Horizontal alignment of the text, while editing and when painted unfocused (right by default).
    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void setAlignment(Qt::Alignment alignment);

    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);

    double MinValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double MaxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }

    /// The text painted while the control has no focus.
    QString paintedText() const;

signals:
    /// The focus left with a value outside the range; without a receiver the control beeps instead.
    void OnOutOfRange();
    /// The focus arrived (after the text became the edit form).
    void entered();
    /// The focus left with a value in range.
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    /// Puts a text that arrives whole (paste, drop, input method) in place of the selection when it could have
    /// been typed; otherwise beeps and takes nothing of it. @returns whether it was taken.
    bool takeWhole(const QString& arriving);
    void pasteWhole();
    kobri::forms::EditState editState() const;
    void filterKey(QChar key, QKeyEvent* event);
    void typeCharacter(QChar key);
    bool fitsWidth(const QString& text) const;
    bool inRange() const;
    void selectAllIfFocused();

    kobri::forms::NumberText m_numbers;
    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_entered = false;
    bool m_selectOnClick = false;
};
