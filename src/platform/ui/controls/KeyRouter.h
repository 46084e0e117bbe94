#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QKeySequence;
class QMenu;
class QWidget;

namespace kobri::ui
{

/**
 * @brief Routes the key presses of one window as the screens expect: the item shortcuts of the context
 * menu of the focused control act first, then those of its parents up to the window; a key no menu took
 * goes to the window's key preview, and only then to the focused control.
 *
 * Menu items keep their shortcut (shown in the menu), but the shortcut acts only through the router, so
 * the same key can mean different things in different parts of a window. A disabled item does not take
 * its key. The router watches the application's key presses and is owned by its window.
 */
class KeyRouter : public QObject
{
    Q_OBJECT
public:
    explicit KeyRouter(QWidget* window);

    /// Makes menu the context menu of owner: shown on a right click, its shortcuts act while the focus is
    /// on owner or on a control inside it.
    void setContextMenu(QWidget* owner, QMenu* menu);

    /// Sees a key press before the focused control; returns true to swallow the key.
    using KeyPreview = std::function<bool(QWidget* focused, QKeyEvent* event)>;
    void setKeyPreview(KeyPreview preview) { m_preview = std::move(preview); }

    /// The key of a key press as menu shortcuts are written (Enter of the keypad counts as Return).
    static QKeySequence shortcutKey(const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool route(QWidget* focused, QKeyEvent* event);
    bool triggerShortcut(QWidget* focused, const QKeySequence& key) const;

    QPointer<QWidget> m_window;
    QHash<const QWidget*, QPointer<QMenu>> m_menus;
    KeyPreview m_preview;
};

} // namespace kobri::ui
