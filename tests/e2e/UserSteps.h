#pragma once

#include <QApplication>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

/// Texts in test failures as people read them.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

/// The visible top-level window with that object name, or null.
QWidget* topLevelWindow(const QString& name);

/// The child with that object name; a failure of the test when there is none.
template <class T = QWidget> T* child(const QWidget* window, const QString& name)
{
    T* found = window ? window->findChild<T*>(name) : nullptr;
    if (!found)
        ADD_FAILURE() << "no " << name.toStdString() << " in " << (window ? window->objectName().toStdString() : "?");
    return found;
}

/// Clicks a widget in its middle with the left button, as the user does.
void click(QWidget* widget);
/// Gives a line edit the focus and types its new text over the old.
void typeInto(QWidget* edit, const QString& text);

/**
 * @brief What the user does in modal windows while the call that opened them waits: each step waits until the
 * active modal window has that object name (or class name), then acts on it. A step may open a further modal
 * window; the next step then acts on that one, from inside the step's wait.
 */
class ModalSteps {
public:
    ModalSteps() = default;
    ModalSteps(const ModalSteps&) = delete;
    ~ModalSteps();

    ModalSteps& then(const QString& window, std::function<void(QWidget*)> action);
    /// Whether every step has run.
    bool done() const { return m_next == m_steps.size(); }

private:
    struct Step {
        QString window;
        std::function<void(QWidget*)> action;
    };
    void watch();
    void poll();

    QList<Step> m_steps;
    qsizetype m_next = 0;
    int m_waited = 0;
    bool m_watching = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
