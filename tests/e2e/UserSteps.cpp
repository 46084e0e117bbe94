#include "UserSteps.h"

#include "db/StatementWatch.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {
constexpr int PollMs = 10;
constexpr int GiveUpAfterPolls = 1000;

bool named(const QWidget* window, const QString& name)
{
    return window->objectName() == name || QLatin1String(window->metaObject()->className()) == name;
}
} // namespace

QWidget* topLevelWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && named(window, name))
            return window;
    }
    return nullptr;
}

void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void typeInto(QWidget* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

ModalSteps::~ModalSteps()
{
    *m_alive = false;
    if (!done())
        ADD_FAILURE() << "the window " << m_steps[m_next].window.toStdString() << " never showed";
}

ModalSteps& ModalSteps::then(const QString& window, std::function<void(QWidget*)> action)
{
    m_steps.append({window, std::move(action)});
    watch();
    return *this;
}

void ModalSteps::watch()
{
    if (m_watching)
        return;
    m_watching = true;
    // A fresh single-shot timer each time, so that polling goes on inside the event loops the steps open.
    QTimer::singleShot(PollMs, [this, alive = m_alive] {
        if (*alive)
            poll();
    });
}

void ModalSteps::poll()
{
    m_watching = false;
    QWidget* modal = QApplication::activeModalWidget();
    // While a statement runs the windows take no input, as for a user: the step waits until it has ended.
    const bool takesInput = !kobri::db::StatementWatch::running();
    if (!done() && takesInput && modal && modal->isActiveWindow() && named(modal, m_steps[m_next].window)) {
        const Step step = m_steps[m_next++];
        m_waited = 0;
        watch();
        step.action(modal);
        return;
    }
    m_waited = modal ? m_waited + 1 : 0;
    if (m_waited == GiveUpAfterPolls) {
        // A window no step expects, or not the one expected, stays open: close it so that the test ends, failed,
        // instead of hanging.
        ADD_FAILURE() << (done() ? std::string("no step expects") : "waited for " + m_steps[m_next].window.toStdString())
                      << "; the window open is " << modal->objectName().toStdString() << " ("
                      << modal->metaObject()->className() << ")";
        m_next = m_steps.size();
        m_waited = 0;
        modal->close();
    }
    watch();
}
