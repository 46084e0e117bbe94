#pragma once

#include <QLineEdit>

namespace kobri::ui
{

/**
 * @brief Date edit with the masked input "dd/mm/yyyy". It may be left empty: an empty or incomplete
 * text means no date, value 0. Values are OLE day counts without a time part.
 */
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    /// The typed date as an OLE day count; 0 when the text is empty or not a valid date.
    double value() const;
    /// Shows the date of an OLE day count (its time dropped); 0 or less empties the edit.
    void setValue(double oleDate);

    /// Whether the text is selected when the focus arrives (on by default).
    bool selectOnEntry() const { return m_selectOnEntry; }
    void setSelectOnEntry(bool on) { m_selectOnEntry = on; }

signals:
    void entered();
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_selectOnEntry = true;
};

} // namespace kobri::ui
