#pragma once

#include "db/StatementWatch.h"
#include "ui/ProgressWindow.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

namespace kobri::ui {

/**
 * @brief The window side of a statement that runs: while it runs the window system repaints, the hourglass stays
 * and no window takes the user's input but the progress window, which appears over the active window after half a
 * second and offers "Cancelar" (Esc anywhere cancels too); a modal dialog that other code opens meanwhile takes
 * input too. Everything stays on the interface thread: the engine hands control back at short intervals and the
 * events waiting are handled then.
 */
class StatementProgress : public QObject, public db::StatementObserver {
    Q_OBJECT
public:
    static StatementProgress& instance();

    /// After this long a statement shows the progress window.
    static constexpr int ShowAfterMs = 500;

    void statementStarted(const QString& activity) override;
    void statementRunning() override;
    bool cancelRequested() const override { return m_cancel; }
    void statementFinished() override;

    /// The progress window while it is shown (tests, benchmarks), else nullptr.
    ProgressWindow* window() const { return m_window.data(); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    StatementProgress() = default;
    void showWindow();
    /// Whether @p receiver may take the user's input while the statement runs.
    bool takesInput(QObject* receiver) const;

    QString m_activity;
    QElapsedTimer m_clock;
    bool m_cancel = false;
    QPointer<ProgressWindow> m_window;
    /// The modal window open when the statement started (the search dialog that runs it, say): it waits too.
    QPointer<QWidget> m_modalAtStart;
};

} // namespace kobri::ui
