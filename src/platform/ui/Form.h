#pragma once

#include <QDialog>
#include <exception>

namespace kobri::ui {

/**
 * @brief A window of the library: a dialog shown modally (exec) or not (show), with its showing steps.
 *
 * FormShow runs once per showing: when show() or exec() makes the form visible, not when the window system
 * shows it again, as when the user restores it after minimising it. Hidden and shown again, it is a new showing.
 * FormDestroy runs while the whole form still exists, so a descendant's own steps run: the library destroys its
 * forms with deleteLater or release(); a plain delete skips the steps.
 */
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    /// The showing steps; none here. An error escaping them goes to showingFailed().
    virtual void FormShow(QObject* sender);
    /**
     * The destruction steps; none here. They run once, before any destructor, when the form is deleted later
     * (deleteLater) or released; an error escaping them goes to the application object's handler.
     */
    virtual void FormDestroy(QObject* sender);
    /// Runs the destruction steps, then deletes the form at once.
    void release();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// An error escaped the showing steps; the application object's handler reports it.
    virtual void showingFailed(std::exception_ptr error);

private:
    void runDestructionSteps();
    bool m_destructionStepsRun = false;
};

} // namespace kobri::ui
