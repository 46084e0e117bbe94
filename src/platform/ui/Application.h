#pragma once

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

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

    /// Hands an escaping error to the handler. Never throws: an error of the handler itself is shown plainly.
    void handleException(std::exception_ptr error);

    /// Creates a form owned by the application object and stores it in the given variable.
    template <class Form> Form* createForm(Form*& variable)
    {
        variable = nullptr;
        variable = new Form(nullptr);
        variable->setParent(nullptr);
        m_owned.push_back(variable);
        return variable;
    }

    /// The hidden window that stands for the application's own handle.
    void ensureHiddenWindow();

private:
    Application() = default;
    ExceptionHandler m_handler;
    std::vector<QPointer<QObject>> m_owned;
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

/// QObject::connect whose slot runs guarded: use it for every slot of the library.
template <class Sender, class Signal, class Functor>
QMetaObject::Connection bind(Sender* sender, Signal signal, const QObject* context, Functor slot)
{
    return QObject::connect(sender, signal, context, [slot](auto&&... args) mutable {
        guarded([&] { slot(std::forward<decltype(args)>(args)...); });
    });
}

} // namespace kobri::ui
