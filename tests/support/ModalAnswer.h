#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

/// Acts on the next modal window once it is showing (from inside its event loop), e.g. to read and close it.
inline void whenModalShows(std::function<void(QWidget*)> action, int attempts = 200)
{
    QTimer::singleShot(10, [action, attempts] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else if (attempts > 0)
            whenModalShows(action, attempts - 1);
    });
}
