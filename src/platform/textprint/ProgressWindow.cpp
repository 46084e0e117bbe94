/*
 * Turns page-by-page progress into a QProgressDialog: callback() returns a lambda that captures
 * this, so the window must outlive any use of it. report() builds the dialog on the first call of
 * a job of two or more pages, then skips updates closer than kUpdateEveryMs apart, except the
 * final one.
 */
#include "textprint/ProgressWindow.h"

#include <QApplication>
#include <QProgressDialog>

namespace kobri::textprint
{

namespace
{
constexpr int kShowAfterMs = 500;
/// Each update of a shown window repaints it, which costs about as much as writing a page.
constexpr int kUpdateEveryMs = 100;
} // namespace

// Enabling also needs a QApplication, not just a core application, because the dialog is a widget.
ProgressWindow::ProgressWindow(const QString& title, bool enabled)
    : m_title(title), m_enabled(enabled && qobject_cast<QApplication*>(QCoreApplication::instance()))
{
}

ProgressWindow::~ProgressWindow() = default;

ProgressFn ProgressWindow::callback()
{
    if (!m_enabled)
        return {};
    return [this](int done, int total) { report(done, total); };
}

void ProgressWindow::report(int done, int total)
{
    if (total < 2)
        return;
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("Imprimindo..."), QString(), 0, total);
        m_dialog->setWindowTitle(m_title);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(kShowAfterMs);
        m_dialog->setAutoClose(true);
    } else if (done < total && m_sinceUpdate.isValid() && m_sinceUpdate.elapsed() < kUpdateEveryMs) {
        return;
    }
    m_sinceUpdate.start();
    m_dialog->setLabelText(QStringLiteral("Página %1 de %2").arg(done).arg(total));
    m_dialog->setValue(done);
}

} // namespace kobri::textprint
