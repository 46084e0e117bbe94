#include "ui/StatementProgress.h"

#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace kobri::ui {

namespace {
/// The events by which a user acts on a window; while a statement runs only the progress window gets them.
bool isUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        return event->spontaneous(); // the window system's close button
    default:
        return false;
    }
}
} // namespace

StatementProgress& StatementProgress::instance()
{
    static StatementProgress progress;
    return progress;
}

void StatementProgress::statementStarted(const QString& activity)
{
    m_activity = activity;
    m_cancel = false;
    m_modalAtStart = QApplication::activeModalWidget();
    m_clock.start();
    qApp->installEventFilter(this);
}

void StatementProgress::statementRunning()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (m_cancel)
        return;
    const qint64 elapsed = m_clock.elapsed();
    if (!m_window && elapsed >= ShowAfterMs)
        showWindow();
    if (m_window)
        m_window->setElapsed(int(elapsed / 1000));
}

void StatementProgress::statementFinished()
{
    qApp->removeEventFilter(this);
    delete m_window.data();
    m_cancel = false;
}

void StatementProgress::showWindow()
{
    m_window = new ProgressWindow(m_activity, QApplication::activeWindow());
    connect(m_window, &ProgressWindow::cancelRequested, this, [this] { m_cancel = true; });
    m_window->show();
    m_window->activateWindow();
}

namespace {
bool isInside(const QObject* receiver, const QWidget* window)
{
    if (!window)
        return false;
    if (auto* widget = qobject_cast<const QWidget*>(receiver))
        return widget == window || window->isAncestorOf(widget);
    return receiver == window->windowHandle();
}
} // namespace

bool StatementProgress::takesInput(QObject* receiver) const
{
    if (isInside(receiver, m_window))
        return true;
    // A dialog that a timer or a queued call opened meanwhile holds the statement in its own loop until it is
    // answered: it must take input, or neither would ever end.
    QWidget* modal = QApplication::activeModalWidget();
    return modal != m_modalAtStart && modal != m_window && isInside(receiver, modal);
}

bool StatementProgress::eventFilter(QObject* receiver, QEvent* event)
{
    if (!isUserInput(event) || takesInput(receiver))
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_cancel = true;
    return true;
}

} // namespace kobri::ui
