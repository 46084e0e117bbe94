#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <type_traits>

class QKeyEvent;

namespace kobri::ui {

/**
 * @brief The library's own application object (distinct from the host's): owns the shared forms,
 * creates forms, and holds the handler of errors that escape an event handler.
 */
class Application : public QObject {
    Q_OBJECT
public:
    static Application& instance();

    /// Handler of errors no one handled; without one, the plain message is shown in an error dialog.
    using ExceptionHandler = std::function<void(const std::exception& e)>;
    void setExceptionHandler(ExceptionHandler handler) { m_handler = std::move(handler); }
    bool hasExceptionHandler() const { return bool(m_handler); }

    /// Hands an escaping error to the handler. Never throws: an error of the handler itself is shown plainly. A
    /// cancelled statement (db::StatementCancelled) is no error and ends the event quietly.
    void handleException(std::exception_ptr error) noexcept;

    /// Creates a form owned by the application object and stores it in the given variable.
    template <class Form> Form* createForm(Form*& variable)
    {
        variable = new Form(nullptr);
        std::erase_if(m_owned, [](const QPointer<QObject>& form) { return form.isNull(); }); // forms released since
        m_owned.push_back(variable);
        return variable;
    }

    /// Destroys the forms it owns that still exist: their code leaves with the library that created them.
    void releaseOwnedForms();

    /// Creates the hidden window that stands for the application's own handle, once.
    void ensureHiddenWindow();

private:
    Application() = default;

    ExceptionHandler m_handler;
    std::vector<QPointer<QObject>> m_owned;
    QPointer<QWidget> m_window;
};

/// Runs fn; an error escaping it goes to the application object's handler instead of Qt.
template <class F> void guarded(F&& fn)
{
    try {
        fn();
    } catch (...) {
        Application::instance().handleException(std::current_exception());
    }
}

/// QObject::connect whose slot runs guarded: use it for every slot of the library. As with Qt, the slot may take
/// all of the signal's arguments or none.
template <class Sender, class Signal, class Functor>
QMetaObject::Connection bind(Sender* sender, Signal signal, const QObject* context, Functor slot)
{
    return QObject::connect(sender, signal, context, [slot](auto&&... args) mutable {
        guarded([&] {
            if constexpr (std::is_invocable_v<Functor&, decltype(args)...>)
                slot(std::forward<decltype(args)>(args)...);
            else
                slot();
        });
    });
}

/// Shows each key press that reaches control to handler, guarded, before the control sees it (the control's
/// KeyDown); the key goes no further when handler returns true.
void bindKeyDown(QWidget* control, std::function<bool(QKeyEvent* key)> handler);

} // namespace kobri::ui
