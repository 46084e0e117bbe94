#pragma once

#include "QtPrinters.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

/// Shared base of the screen tests: shows screens, finds their components by name and acts on modal dialogs.
class FormTestBase : public ::testing::Test
{
protected:
    /// Creates a screen, shows it without waiting and makes it the active window. The test owns it.
    template <class Screen, class... Args> Screen* showScreen(Args&&... args)
    {
        auto* screen = new Screen(std::forward<Args>(args)...);
        m_screens.emplace_back(screen);
        screen->show();
        activate(screen);
        return screen;
    }

    /// The component of that name; fails the test when there is none.
    template <class T = QWidget> T* find(QObject* screen, const QString& name)
    {
        T* found = screen->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << "no component " << name.toStdString();
        return found;
    }

    static void activate(QWidget* window)
    {
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    /// Runs action on the modal dialog that the code under test is about to show, once it is the active window
    /// (call before showing it).
    static void whenModal(std::function<void(QWidget* modal)> action, int attempts = 200)
    {
        QTimer::singleShot(10, [action = std::move(action), attempts] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible() && modal->isActiveWindow())
                action(modal);
            else if (attempts > 0)
                whenModal(action, attempts - 1);
            else
                ADD_FAILURE() << "no modal dialog appeared";
        });
    }

private:
    std::vector<std::unique_ptr<QWidget>> m_screens;
};
