/*
 * Runs a form's showing steps on each show that is not spontaneous and its destruction steps only
 * once, whether the form is released or deleted later, sending errors to the application object's
 * handler.
 */
#include "ui/Form.h"

#include "ui/Application.h"

#include <QShowEvent>
#include <utility>

namespace kobri::ui {

Form::Form(QWidget* parent) : QDialog(parent) {}

void Form::FormShow(QObject*) {}

void Form::FormDestroy(QObject*) {}

void Form::release()
{
    runDestructionSteps();
    delete this;
}

bool Form::event(QEvent* event)
{
    // Deferred deletion arrives as an event before any destructor, while derived parts still
    // exist, so their FormDestroy overrides run.
    if (event->type() == QEvent::DeferredDelete)
        runDestructionSteps();
    return QDialog::event(event);
}

void Form::runDestructionSteps()
{
    // The flag keeps the steps to a single run when both paths reach them.
    if (std::exchange(m_destructionStepsRun, true))
        return;
    guarded([this] { FormDestroy(this); });
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events that the window system sends (a restored window) are not showings of the form.
    if (event->spontaneous())
        return;
    try {
        FormShow(this);
    } catch (...) {
        showingFailed(std::current_exception());
    }
}

void Form::showingFailed(std::exception_ptr error)
{
    Application::instance().handleException(error);
}

} // namespace kobri::ui
