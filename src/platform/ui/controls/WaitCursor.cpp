/*
 * Pushes the wait cursor on construction and pops it on destruction, one override per instance.
 */
#include "ui/controls/WaitCursor.h"

#include <QApplication>

namespace kobri::ui
{

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace kobri::ui
