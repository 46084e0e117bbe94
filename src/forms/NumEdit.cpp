/*
 * Implements TNumEdit, a right-aligned numeric line edit. While focused, it shows the edit form of
 * its value and passes each typed character through NumKeyFilter. Pastes, drops and input-method
 * commits go through the filter's insertion check, and any result wider than the contents area is
 * refused with a beep. While unfocused, it paints the display form, with separators when asked.
 * m_entered tracks entry and exit while ignoring window switches, and leaving is refused while the
 * value is outside a non-zero min/max range.
 */
#include "forms/NumEdit.h"

#include "ui/Application.h"
#include "ui/controls/SystemBeep.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMetaMethod>
#include <QPainter>
#include <QStyleOptionFrame>
#include <algorithm>
#include <memory>

using kobri::forms::EditState;
using kobri::forms::NumKeyFilter;

namespace
{
// QLineEdit's own inner margins around its text
constexpr int HorizontalMargin = 2;
// fitsWidth subtracts this width, together with both margins, so the caret still fits after the
// last character.
constexpr int CaretWidth = 1;

// A focus change caused by switching windows or opening a pop-up is not an entry into or exit from
// the control.
bool isWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

// The character a key press types, as the key filter knows it; null for keys that type nothing.
QChar typedCharacter(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        return NumKeyFilter::Copy;
    if (event->matches(QKeySequence::Paste))
        return NumKeyFilter::Paste;
    if (event->matches(QKeySequence::Cut))
        return NumKeyFilter::Cut;
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & Qt::ControlModifier))
        return NumKeyFilter::Backspace;
    if (isNavigationKey(event->key()) || event->text().isEmpty())
        return {};
    // other control combinations type a control character, which the filter refuses
    return event->modifiers() & Qt::ControlModifier ? QChar(1) : event->text().at(0);
}
/// The paste entry of the edit's standard menu, known by its caption (with the shortcut after a tab).
QAction* pasteAction(const QMenu& menu)
{
    // The comparison uses Qt's own translated caption and only the part before the tab. When
    // nothing matches, it returns null and the menu keeps its standard paste.
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : menu.actions()) {
        if (action->text().section(u'\t', 0, 0) == caption)
            return action;
    }
    return nullptr;
}
} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double TNumEdit::Value() const
{
    if (text() == objectName())
        return 0;
    return m_numbers.parse(text());
}

void TNumEdit::setValue(double value)
{
    setText(m_numbers.editForm(value, m_decimals));
    selectAllIfFocused();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // The value is read before the decimal count changes, so it is reformatted with the new count.
    const double value = Value();
    // Counts outside 0..255 are clamped; for example, −1 becomes 0.
    m_decimals = std::clamp(decimals, 0, 255);
    setText(m_numbers.editForm(value, m_decimals));
    selectAllIfFocused();
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are compared and kept; vertical alignment is always centred.
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment == Alignment())
        return;
    QLineEdit::setAlignment(alignment | Qt::AlignVCenter);
    selectAllIfFocused();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

QString TNumEdit::paintedText() const
{
    return m_numbers.displayForm(Value(), m_decimals, m_showSeparator);
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    kobri::ui::guarded([&] {
        const QChar key = typedCharacter(event);
        if (key.isNull())
            QLineEdit::keyPressEvent(event);
        else
            filterKey(key, event);
    });
}

kobri::forms::EditState TNumEdit::editState() const
{
    // Start is the selection start when there is a selection, otherwise the cursor; length is 0
    // without a selection.
    return {text(), hasSelectedText() ? selectionStart() : cursorPosition(), int(selectedText().size())};
}

void TNumEdit::filterKey(QChar key, QKeyEvent* event)
{
    const EditState before = editState();
    const NumKeyFilter::Result r = NumKeyFilter(m_numbers, m_decimals).filter(key, before);
    // setText is called only when the text changed, and the selection or cursor is then restored
    // from the filter's result.
    if (r.state.text != before.text)
        setText(r.state.text);
    if (r.state.selLength > 0)
        setSelection(r.state.selStart, r.state.selLength);
    else
        setCursorPosition(r.state.selStart);
    if (r.beep)
        kobri::ui::beep();
    // A null key means the filter handled the key itself.
    if (r.key.isNull())
        return;
    if (r.key == NumKeyFilter::Paste)
        pasteWhole();
    else if (r.key == NumKeyFilter::Backspace || r.key == NumKeyFilter::Copy || r.key == NumKeyFilter::Cut)
        QLineEdit::keyPressEvent(event);
    else
        typeCharacter(r.key);
}

void TNumEdit::typeCharacter(QChar key)
{
    QString after = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    // This builds the text as it would be after typing, so the width check runs before anything
    // changes.
    after.replace(start, selectedText().size(), key);
    if (!fitsWidth(after))
        return;
    // The synthetic event carries only the text, so QLineEdit inserts exactly that character.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QLineEdit::keyPressEvent(&typed);
}

bool TNumEdit::takeWhole(const QString& arriving)
{
    const EditState before = editState();
    const std::optional<QString> after = NumKeyFilter(m_numbers, m_decimals).insertion(arriving, before);
    if (!after || !fitsWidth(*after)) {
        kobri::ui::beep();
        return false;
    }
    setText(*after);
    // The cursor keeps the same distance from the end as the text after the old selection. For
    // example, from "1234" with selection start 1 and length 2, one character follows; a
    // 4-character result puts the cursor at 3.
    setCursorPosition(int(after->size() - (before.text.size() - before.selStart - before.selLength)));
    return true;
}

void TNumEdit::pasteWhole()
{
    takeWhole(QGuiApplication::clipboard()->text());
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* event)
{
    kobri::ui::guarded([&] {
        const std::unique_ptr<QMenu> menu(createStandardContextMenu());
        if (QAction* paste = pasteAction(*menu)) {
            // Dropping the standard connection makes the menu's paste go through takeWhole like a
            // keyboard paste.
            paste->disconnect();
            kobri::ui::bind(paste, &QAction::triggered, this, [this] { pasteWhole(); });
        }
        menu->exec(event->globalPos());
    });
}

void TNumEdit::dropEvent(QDropEvent* event)
{
    kobri::ui::guarded([&] {
        if (!event->mimeData()->hasText() || isReadOnly()) {
            event->ignore();
            return;
        }
        // takeWhole inserts at the cursor, so the cursor first moves to the drop point.
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        if (takeWhole(event->mimeData()->text()))
            event->acceptProposedAction();
        else
            event->ignore();
    });
}

void TNumEdit::inputMethodEvent(QInputMethodEvent* event)
{
    kobri::ui::guarded([&] {
        // Pre-edit text passes to QLineEdit unchanged; only committed text goes through the
        // insertion check.
        if (event->commitString().isEmpty())
            QLineEdit::inputMethodEvent(event);
        else
            takeWhole(event->commitString());
        event->accept();
    });
}

bool TNumEdit::fitsWidth(const QString& text) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // For example, contents 100 pixels wide accept text up to 100 − 4 − 1 = 95 pixels.
    return fontMetrics().horizontalAdvance(text) <= contents.width() - 2 * HorizontalMargin - CaretWidth;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    kobri::ui::guarded([&] {
        const bool windowSwitch = isWindowSwitch(event->reason());
        // Only the first focus-in since the last accepted exit, and not one caused by a window
        // switch, counts as an entry.
        const bool entering = !m_entered && !windowSwitch;
        if (entering)
            setText(m_numbers.editForm(Value(), m_decimals));
        QLineEdit::focusInEvent(event);
        if (windowSwitch)
            return;
        m_entered = true;
        // A mouse entry selects everything on the next press, since that press would otherwise
        // just place the caret.
        m_selectOnClick = event->reason() == Qt::MouseFocusReason;
        if (entering)
            emit entered();
        selectAll();
    });
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    kobri::ui::guarded([&] {
        // A focus-out without a matching entry (the focus being taken back) is no exit.
        if (!m_entered || isWindowSwitch(event->reason())) {
            QLineEdit::focusOutEvent(event);
            return;
        }
        // An in-range exit ends the entry, so the next focus-in counts as a new entry.
        if (inRange()) {
            m_entered = false;
            QLineEdit::focusOutEvent(event);
            emit exited();
            return;
        }
        // When out of range, the OnOutOfRange signal is emitted if connected, otherwise the edit
        // beeps. Either way, m_entered stays true and the focus is taken back.
        if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
            emit OnOutOfRange();
        else
            kobri::ui::beep();
        selectAll();
        setFocus(Qt::OtherFocusReason);
    });
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    kobri::ui::guarded([&] {
        QLineEdit::mousePressEvent(event);
        if (m_selectOnClick)
            selectAll();
        m_selectOnClick = false;
    });
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    // While focused, QLineEdit paints the raw edit text itself.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    kobri::ui::guarded([&] {
        QPainter painter(this);
        QStyleOptionFrame option;
        initStyleOption(&option);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        const QRect r = style()
                            ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                            .marginsRemoved(textMargins())
                            .adjusted(HorizontalMargin, 0, -HorizontalMargin, 0);
        const QString shown = paintedText();
        const QFontMetrics metrics = fontMetrics();
        const int width = metrics.horizontalAdvance(shown);
        int x = r.left();
        // Right alignment puts the text's end at the right edge; for example, r.right() 96 and
        // width 40 give x = 56.
        if (Alignment() & Qt::AlignRight)
            x = r.right() - width;
        else if (Alignment() & Qt::AlignHCenter)
            x = (r.left() + r.right() - width) / 2;
        // Places the baseline so that the font's height is centred in the rectangle.
        const int y = r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent();
        painter.setClipRect(r);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawText(x, y, shown);
    });
}

bool TNumEdit::inRange() const
{
    // A range of 0 to 0 means no limit.
    if (m_minValue == 0 && m_maxValue == 0)
        return true;
    const double value = Value();
    return m_minValue <= value && value <= m_maxValue;
}

void TNumEdit::selectAllIfFocused()
{
    if (hasFocus())
        selectAll();
}
