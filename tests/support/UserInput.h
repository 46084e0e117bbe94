#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>

/// Opens the combo box's list with the mouse and clicks its entry @p index, as a user does.
inline void clickListEntry(QComboBox* combo, int index)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    if (!QTest::qWaitForWindowExposed(list->window()))
        return;
    // The list takes no release of a button for a choice this soon after it opened (that of the click that opened it);
    // its coarse timer may end a little late.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const QPoint entry = list->visualRect(list->model()->index(index, 0)).center();
    QTest::mouseMove(list->viewport(), entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
}

/// Turns the mouse wheel over the widget: positive notches away from the user, negative towards.
inline void turnWheel(QWidget* widget, int notches)
{
    const QPoint centre = widget->rect().center();
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), {}, QPoint(0, 120 * notches), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

/// Minimises the window and restores it to its former state, as the user does from the title bar.
inline void minimiseAndRestore(QWidget* window)
{
    const Qt::WindowStates former = window->windowState();
    window->setWindowState(former | Qt::WindowMinimized);
    QApplication::processEvents();
    window->setWindowState(former);
    QApplication::processEvents();
}
