#include "ui/Form.h"

#include "ui/Application.h"

#include <QShowEvent>

namespace kobri::ui {

Form::Form(QWidget* parent) : QDialog(parent) {}

void Form::FormShow(QObject*) {}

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
