/*
 * Keeps the library's single application object, which owns the forms made by createForm, sends
 * errors that escape event handlers to a settable handler or else to an error dialog, and holds a
 * hidden window. Key-down hooks are event filters owned by the control they watch, running their
 * handler guarded.
 */
#include "ui/Application.h"

#include "core/Error.h"
#include "db/StatementWatch.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QKeyEvent>
#include <utility>

namespace kobri::ui {

Application& Application::instance()
{
    // A function-local static, created on first use and destroyed at program exit.
    static Application application;
    return application;
}

void Application::releaseOwnedForms()
{
    // std::exchange empties the list before the loop, so forms created meanwhile are not walked;
    // Forms go through release() so their destruction steps run, and a pointer already cleared
    // deletes nothing.
    for (const QPointer<QObject>& owned : std::exchange(m_owned, {})) {
        if (auto* form = qobject_cast<Form*>(owned.data()))
            form->release();
        else
            delete owned.data();
    }
    // Deleted last; when no hidden window was created the pointer is null and nothing happens.
    delete m_window.data();
}

namespace {
QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return messageOf(e);
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}
} // namespace

namespace {
bool isCancel(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::StatementCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace

void Application::handleException(std::exception_ptr error) noexcept
{
    if (isCancel(error))
        return; // the user stopped a statement: no error, and whatever it was for did not happen
    // Stays the original error unless the handler itself throws; then the dialog shows the
    // handler's error instead.
    std::exception_ptr unhandled = error;
    if (m_handler) {
        try {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                m_handler(e);
            } catch (...) {
                // A thrown value that is not a std::exception still reaches the handler, wrapped
                // in a generic Error.
                m_handler(Error(QStringLiteral("Erro desconhecido")));
            }
            return;
        } catch (...) {
            unhandled = std::current_exception(); // the handler failed: show its error plainly
        }
    }
    // The dialog is guarded as well, so that handleException keeps its noexcept promise even when
    // showing the message fails.
    try {
        messageDlg(describe(unhandled), MsgKind::Error, mbOK);
    } catch (...) {
    }
}

void Application::ensureHiddenWindow()
{
    if (!m_window) {
        m_window = new QWidget;
        m_window->setObjectName(QStringLiteral("TApplication"));
    }
}

namespace {

/// Watches one control's key presses for bindKeyDown; owned by the control.
class KeyDownWatcher : public QObject {
public:
    KeyDownWatcher(QWidget* control, std::function<bool(QKeyEvent*)> handler)
        : QObject(control), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only key presses reach the handler; every other event passes on untouched.
        if (event->type() != QEvent::KeyPress)
            return false;
        bool taken = false;
        // When the handler throws, taken stays false, so the key still goes on to the control.
        guarded([&] { taken = m_handler(static_cast<QKeyEvent*>(event)); });
        return taken;
    }

private:
    std::function<bool(QKeyEvent*)> m_handler;
};

} // namespace

void bindKeyDown(QWidget* control, std::function<bool(QKeyEvent* key)> handler)
{
    // Parented to the control, the watcher is deleted together with it.
    new KeyDownWatcher(control, std::move(handler));
}

} // namespace kobri::ui
