#pragma once

#include <QDialog>
#include <exception>

namespace kobri::ui {

/**
 * @brief A window of the library: a dialog shown modally (exec) or not (show), with its showing steps.
 *
 * FormShow runs once per showing: when show() or exec() makes the form visible, not when the window system
 * shows it again, as when the user restores it after minimising it. Hidden and shown again, it is a new showing.
 */
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    /// The showing steps; none here. An error escaping them goes to showingFailed().
    virtual void FormShow(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;
    /// An error escaped the showing steps; the application object's handler reports it.
    virtual void showingFailed(std::exception_ptr error);
};

} // namespace kobri::ui
