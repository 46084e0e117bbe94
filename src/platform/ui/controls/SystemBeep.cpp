/*
 * Plays the replacement beep when one is set, otherwise the system beep; the replacement lives in
 * a function-local static.
 */
#include "ui/controls/SystemBeep.h"

#include <QApplication>

namespace kobri::ui
{

namespace
{
Beeper& currentBeeper()
{
    static Beeper beeper;
    return beeper;
}
} // namespace

void beep()
{
    if (currentBeeper())
        currentBeeper()();
    else
        QApplication::beep();
}

void setBeeper(Beeper beeper)
{
    currentBeeper() = std::move(beeper);
}

} // namespace kobri::ui
