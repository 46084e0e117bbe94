#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

/// Acts on the next modal window once it is showing and active (from inside its event loop), so that keys typed
/// by the action reach the focused control; e.g. to type into it, read it and close it.
inline void whenModalShows(std::function<void(QWidget*)> action, int attempts = 200)
{
    QTimer::singleShot(10, [action, attempts] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (modal->isActiveWindow() || attempts == 0))
            action(modal);
        else if (attempts > 0)
            whenModalShows(action, attempts - 1);
    });
}
