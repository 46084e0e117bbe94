#pragma once

#include <QLineEdit>

namespace kobri::ui
{

/**
 * @brief Date edit with the masked input "dd/mm/yyyy". It may be left empty: an empty or incomplete
 * text means no date, value 0. Values are OLE day counts without a time part.
 *
 * A whole date the calendar does not have ("31/02/2026") is told as such when the user leaves the edit, and the
 * focus stays in it; leaving through another window (a dialog, the window closing) checks nothing. A screen
 * that searches without the focus leaving (a tool button) calls checkDate first.
 */
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    /// The typed date as an OLE day count; 0 when the text is empty or not a valid date.
    double value() const;
    /// Tells a whole date the calendar does not have and takes the focus back; @returns false then.
    bool checkDate();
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
