#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kobri::ui {

/**
 * @brief The small window over the screen while a statement runs long: what runs, the seconds it has taken and
 * "Cancelar" (Esc too). It only reports the user's wish to stop; StatementProgress acts on it.
 */
class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    ProgressWindow(const QString& activity, QWidget* over);

    /// Shows the whole seconds elapsed.
    void setElapsed(int seconds);

signals:
    void cancelRequested();

protected:
    void reject() override;

private:
    QLabel* m_elapsed;
    QPushButton* m_cancel;
};

} // namespace kobri::ui
