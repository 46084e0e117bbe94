/*
 * Table view that, after normal painting, writes the localizer's no-data text 8 pixels below the
 * top of an empty model's viewport, and repaints the viewport on each focus change.
 */
#include "grid/GridTableView.h"

#include "grid/Localizer.h"

#include <QPainter>

namespace kobri::grid
{

GridTableView::GridTableView(QWidget* parent) : QTableView(parent) {}

void GridTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (model() && model()->rowCount() == 0) {
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                         Localizer::instance().text(GridText::NoData));
    }
}

// The selection is drawn in the inactive style while the grid has no focus.
void GridTableView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Repaint the whole viewport so every selected cell is drawn again in its new style.
    viewport()->update();
}

void GridTableView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

} // namespace kobri::grid
