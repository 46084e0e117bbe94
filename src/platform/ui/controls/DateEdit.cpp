/*
 * A masked date entry whose text converts to and from OLE day counts through the db date helpers,
 * and which checks a completed date when the focus leaves. Focus changes caused by switching
 * windows or opening popups are ignored in both directions. So opening a dialog neither selects
 * text, emits entered, nor runs the check.
 */
#include "ui/controls/DateEdit.h"

#include "db/DateTime.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <QFocusEvent>
#include <cmath>

namespace kobri::ui
{

namespace
{
bool isWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    // Uses "_" as the blank character; hasAcceptableInput holds only once all eight digits are
    // typed.
    setInputMask(QStringLiteral("99/99/9999;_"));
}

double DateEdit::value() const
{
    return db::parseShortDate(text());
}

bool DateEdit::checkDate()
{
    // Only a complete mask with no calendar date counts as impossible. An empty or partial text
    // passes and means no date.
    const bool impossible = hasAcceptableInput() && value() <= 0;
    if (!impossible)
        return true;
    messageDlg(QStringLiteral("ATENÇÃO: %1 não é uma data válida.").arg(text()), MsgKind::Warning, mbOK);
    selectAll();
    setFocus(Qt::OtherFocusReason);
    return false;
}

void DateEdit::setValue(double oleDate)
{
    // Values at or below 0 mean no date.
    if (oleDate <= 0)
        clear();
    else
        setText(db::formatShortDate(std::floor(oleDate)));
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    guarded([&] {
        if (isWindowSwitch(event->reason()))
            return;
        if (m_selectOnEntry)
            selectAll();
        else
            setCursorPosition(0);
        emit entered();
    });
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    guarded([&] {
        if (!isWindowSwitch(event->reason()) && checkDate())
            emit exited();
    });
}

} // namespace kobri::ui
