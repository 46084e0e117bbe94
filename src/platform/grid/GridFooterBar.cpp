/*
 * Draws a footer strip whose cells follow the header's sections. The constructor repaints on every
 * resize, move, geometry or count change of the header. paintEvent walks the sections in visual
 * order and asks the text callback for each logical column. The height is the font's line height
 * plus padding, so setStyle recomputes the geometry after a font change.
 */
#include "grid/GridFooterBar.h"

#include <QHeaderView>
#include <QPainter>

namespace kobri::grid
{

GridFooterBar::GridFooterBar(QHeaderView* header, std::function<QString(int)> textOf, QWidget* parent)
    : QWidget(parent), m_header(header), m_textOf(std::move(textOf))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
}

void GridFooterBar::setStyle(const CellStyle& style)
{
    m_style = style;
    if (style.font)
        setFont(*style.font);
    updateGeometry();
    update();
}

QSize GridFooterBar::sizeHint() const
{
    // 8 pixels of padding around one line of text; the width is only a hint.
    return {100, fontMetrics().height() + 8};
}

void GridFooterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), m_style.background.isValid() ? m_style.background : pal.color(QPalette::Button));
    // The header's sections are placed in its own viewport; translate them into this widget.
    const int dx = m_header->viewport()->mapTo(window(), QPoint()).x() - mapTo(window(), QPoint()).x();
    // Clipped to the viewport's span, so cells scrolled past its edges are not drawn over the
    // bar's ends.
    painter.setClipRect(QRect(dx, 0, m_header->viewport()->width(), height()));
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(logical))
            continue;
        const QRect cell(dx + m_header->sectionViewportPosition(logical), 0, m_header->sectionSize(logical), height());
        // Cells wholly outside the bar are skipped; a cell that is partly visible is drawn and
        // clipped.
        if (cell.right() < 0 || cell.left() > width())
            continue;
        painter.setPen(pal.color(QPalette::Mid));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        const QString text = m_textOf(logical);
        if (text.isEmpty())
            continue;
        painter.setPen(m_style.text.isValid() ? m_style.text : pal.color(QPalette::WindowText));
        painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

} // namespace kobri::grid
