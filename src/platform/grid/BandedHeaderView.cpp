#include "grid/BandedHeaderView.h"

#include "grid/GridModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace kobri::grid
{

BandedHeaderView::BandedHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumSectionSize(8); // each column keeps its own minimum width
    // Bands are drawn across sections: repaint the whole row whenever the sections change.
    connect(this, &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
    connect(this, &QHeaderView::sectionMoved, viewport(), qOverload<>(&QWidget::update));
}

void BandedHeaderView::setBandCaptions(const QStringList& captions)
{
    m_bands = captions;
    updateGeometry();
    viewport()->update();
}

void BandedHeaderView::setBandsVisible(bool visible)
{
    m_bandsVisible = visible;
    updateGeometry();
    viewport()->update();
}

int BandedHeaderView::bandHeight() const
{
    if (!bandsVisible())
        return 0;
    const QFont font = m_bandHeader.font.value_or(this->font());
    return QFontMetrics(font).height() + 8;
}

void BandedHeaderView::setStyles(const CellStyle& header, const CellStyle& bandHeader)
{
    m_header = header;
    m_bandHeader = bandHeader;
    if (header.font)
        setFont(*header.font);
    updateGeometry();
    viewport()->update();
}

QSize BandedHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(std::max(size.height(), fontMetrics().height() + 8) + bandHeight());
    return size;
}

void BandedHeaderView::paintCell(QPainter& painter, const QRect& rect, const CellStyle& style, const QString& text,
                                 Qt::Alignment alignment) const
{
    const QPalette& pal = palette();
    painter.fillRect(rect, style.background.isValid() ? style.background : pal.color(QPalette::Button));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.setPen(style.text.isValid() ? style.text : pal.color(QPalette::ButtonText));
    painter.setFont(style.font.value_or(font()));
    painter.drawText(rect.adjusted(3, 0, -3, 0), int(alignment | Qt::TextSingleLine), text);
}

void BandedHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QRect cell = rect.adjusted(0, bandHeight(), 0, 0);
    const QString caption = model()->headerData(logicalIndex, Qt::Horizontal).toString();
    const auto alignment =
        Qt::Alignment(model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    paintCell(*painter, cell, m_header, caption, alignment | Qt::AlignVCenter);
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        QStyleOptionHeader opt;
        opt.initFrom(this);
        opt.rect = QRect(cell.right() - 14, cell.top(), 12, cell.height());
        opt.sortIndicator =
            sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &opt, painter, this);
    }
}

void BandedHeaderView::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    if (!bandsVisible() || !model())
        return;
    QPainter painter(viewport());
    paintBands(painter);
}

void BandedHeaderView::paintBands(QPainter& painter) const
{
    const int height = bandHeight();
    int runBand = -2, runLeft = 0, runRight = 0;
    auto flush = [&] {
        if (runBand == -2)
            return;
        const QString caption = runBand >= 0 && runBand < m_bands.size() ? m_bands[runBand] : QString();
        paintCell(painter, QRect(runLeft, 0, runRight - runLeft, height), m_bandHeader, caption, Qt::AlignCenter);
    };
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        const int band = model()->headerData(logical, Qt::Horizontal, GridModel::BandRole).toInt();
        const int left = sectionViewportPosition(logical);
        if (band != runBand) {
            flush();
            runBand = band;
            runLeft = left;
        }
        runRight = left + sectionSize(logical);
    }
    flush();
}

void BandedHeaderView::mousePressEvent(QMouseEvent* event)
{
    if (inBandRow(event->position().toPoint()))
        event->accept();
    else
        QHeaderView::mousePressEvent(event);
}

void BandedHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (inBandRow(event->position().toPoint()))
        event->accept();
    else
        QHeaderView::mouseDoubleClickEvent(event);
}

} // namespace kobri::grid
