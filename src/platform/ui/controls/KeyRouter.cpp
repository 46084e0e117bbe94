/*
 * Gives one window per-widget context menus whose action shortcuts also work from the keyboard. An
 * application-wide filter catches each key press for that window and routes it once, at the
 * focused widget. The key is matched against the menus of the focused widget and its parents up to
 * the window. If no menu action matches, the key goes to the m_preview callback. The key is
 * consumed when a menu action fires or the preview handles it.
 */
#include "ui/controls/KeyRouter.h"

#include "ui/Application.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace kobri::ui
{

KeyRouter::KeyRouter(QWidget* window) : QObject(window), m_window(window)
{
    // The filter is application-wide so keys reaching any child widget are seen; the router itself
    // is a child of the window.
    qApp->installEventFilter(this);
}

void KeyRouter::setContextMenu(QWidget* owner, QMenu* menu)
{
    m_menus.insert(owner, menu);
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    bind(owner, &QWidget::customContextMenuRequested, menu, [owner, menu](const QPoint& pos) {
        // scroll areas report the position in their viewport
        auto* area = qobject_cast<QAbstractScrollArea*>(owner);
        menu->popup((area ? area->viewport() : owner)->mapToGlobal(pos));
    });
}

QKeySequence KeyRouter::shortcutKey(const QKeyEvent* event)
{
    // Keypad Enter counts as Return and the keypad modifier is dropped, so a numeric-pad key
    // matches the same shortcut as the main keyboard.
    const int key = event->key() == Qt::Key_Enter ? Qt::Key_Return : event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_window)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    // A key a control ignores travels on to its parents; it is routed once, on its first delivery.
    QWidget* focused = QApplication::focusWidget();
    // When the focus is not in this window, the window itself stands in for the focused widget.
    if (!focused || focused->window() != m_window)
        focused = m_window;
    // Later deliveries of the same key to parents, after the focused widget ignored it, pass
    // through unrouted.
    if (widget != focused)
        return false;
    bool handled = true;
    guarded([&] { handled = route(focused, static_cast<QKeyEvent*>(event)); });
    return handled;
}

bool KeyRouter::route(QWidget* focused, QKeyEvent* event)
{
    return triggerShortcut(focused, shortcutKey(event)) || (m_preview && m_preview(focused, event));
}

bool KeyRouter::triggerShortcut(QWidget* focused, const QKeySequence& key) const
{
    // Walks up from the focused widget and stops after the window itself, so menus of outer
    // windows are never searched.
    for (QWidget* w = focused; w; w = w == m_window ? nullptr : w->parentWidget()) {
        const QMenu* menu = m_menus.value(w);
        if (!menu)
            continue;
        for (QAction* action : menu->actions()) {
            // Disabled actions are skipped, and only the first enabled match in menu order fires.
            if (action->isEnabled() && action->shortcuts().contains(key)) {
                action->trigger();
                return true;
            }
        }
    }
    return false;
}

} // namespace kobri::ui
