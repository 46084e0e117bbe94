/*
 * Horizontal table header that paints a band row above the column captions. Each run of adjacent
 * visible columns with the same BandRole value is joined into one cell, captioned from the band
 * list. Captions wrap, and the header height follows the tallest wrapped caption, recomputed when
 * widths, columns, sort arrow, model or header data change. Filterable columns show a funnel
 * button while hovered or filtered, and a press on it emits filterButtonClicked. keepInBand holds
 * column moves inside their band, and a whole band is dragged by its band cell: press, move past
 * the drag distance to show the drop mark, then release to let dropBand move it.
 */
#include "grid/BandedHeaderView.h"

#include "grid/GridModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTextLayout>

namespace kobri::grid
{

namespace
{

// captionLines subtracts the filter button and sort arrow widths from the caption width, so
// measuring and painting reserve the same room.
constexpr int filterButtonSize = 12;
constexpr int sortArrowWidth = 10;
constexpr int cellPadding = 3;

/// Captions wrap between words, and inside a word too long for its column, so that no part is cut off.
QTextOption captionOption(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QRect captionRect(const QRect& cell)
{
    return cell.adjusted(cellPadding, 0, -cellPadding, 0);
}

} // namespace

BandedHeaderView::BandedHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumSectionSize(8); // each column keeps its own minimum width
    viewport()->setMouseTracking(true); // the filter button shows under the mouse
    // Bands are drawn across sections: repaint the whole row whenever the sections change.
    connect(this, &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
    connect(this, &QHeaderView::sectionMoved, viewport(), qOverload<>(&QWidget::update));
    // Caption wrapping depends on column widths, the column count and which column carries the
    // sort arrow, so the height is recomputed on each of these signals.
    connect(this, &QHeaderView::sectionResized, this, &BandedHeaderView::updateCaptionHeight);
    connect(this, &QHeaderView::sectionCountChanged, this, &BandedHeaderView::updateCaptionHeight);
    connect(this, &QHeaderView::sortIndicatorChanged, this, &BandedHeaderView::updateCaptionHeight);
    // Every section move, whether by the user or by code, is checked against its band. dropBand
    // sets m_movingBand so that its own moves skip the check.
    connect(this, &QHeaderView::sectionMoved, this, &BandedHeaderView::keepInBand);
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
    // The band row is one line of the band font plus 8 pixels; a longer band caption does not make
    // it taller.
    return QFontMetrics(font).height() + 8;
}

void BandedHeaderView::setStyles(const CellStyle& header, const CellStyle& bandHeader)
{
    m_header = header;
    m_bandHeader = bandHeader;
    // The header font goes onto the widget so that fontMetrics() and captionLines measure with it.
    if (header.font)
        setFont(*header.font);
    updateCaptionHeight();
    updateGeometry();
    viewport()->update();
}

int BandedHeaderView::captionHeight() const
{
    int lines = 1;
    for (int logical = 0; model() && logical < count(); ++logical) {
        // A section being hidden is first sized to nothing, and only then marked hidden.
        if (!isSectionHidden(logical) && sectionSize(logical) > 0)
            lines = std::max(lines, captionLines(logical));
    }
    // The height is the tallest wrapped caption among the shown columns, at least one line, times
    // the line height plus 8 pixels.
    return lines * fontMetrics().height() + 8;
}

// Lays out the caption with the widget font and the same wrap option paintSection uses, at the
// width left for it, and counts the lines.
int BandedHeaderView::captionLines(int logicalIndex) const
{
    QTextLayout layout(model()->headerData(logicalIndex, Qt::Horizontal).toString(), font());
    layout.setTextOption(captionOption(Qt::AlignCenter));
    // The caption keeps its lines when the filter button and the sort arrow show beside it.
    int width = captionRect(QRect(0, 0, sectionSize(logicalIndex), 1)).width();
    if (offersFilter(logicalIndex))
        width -= filterButtonSize + 2;
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        width -= sortArrowWidth + 2;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

void BandedHeaderView::updateCaptionHeight()
{
    const int height = captionHeight();
    // Acting only on a change keeps geometriesChanged from firing on every resize.
    if (height == m_captionHeight)
        return;
    m_captionHeight = height;
    updateGeometry();
    emit geometriesChanged(); // the table view lays out its header again
}

QSize BandedHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(std::max(m_captionHeight, fontMetrics().height() + 8) + bandHeight());
    return size;
}

void BandedHeaderView::setModel(QAbstractItemModel* model)
{
    // Only the old model's headerDataChanged link is cut; the new model's caption changes trigger
    // a new measurement.
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::headerDataChanged, this, nullptr);
    QHeaderView::setModel(model);
    if (model)
        connect(model, &QAbstractItemModel::headerDataChanged, this, &BandedHeaderView::updateCaptionHeight);
    updateCaptionHeight();
}

int BandedHeaderView::bandOf(int logicalIndex) const
{
    // An invalid BandRole value reads as band 0; -1 comes back only when there is no model.
    return model() ? model()->headerData(logicalIndex, Qt::Horizontal, GridModel::BandRole).toInt() : -1;
}

QRect BandedHeaderView::filterButtonRect(int logicalIndex) const
{
    if (!offersFilter(logicalIndex) || isSectionHidden(logicalIndex))
        return {};
    // The rect spans the section's full height in viewport coordinates, since filterButtonIn skips
    // the band row itself.
    return filterButtonIn(QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height()));
}

bool BandedHeaderView::offersFilter(int logicalIndex) const
{
    return model() && model()->headerData(logicalIndex, Qt::Horizontal, GridModel::FilterableRole).toBool();
}

QRect BandedHeaderView::filterButtonIn(const QRect& section) const
{
    const int top = section.top() + bandHeight();
    // The button is right-aligned inside the padding and centred below the band row. A section at
    // x 100, 80 wide, in a header 50 high with a 20-pixel band row, gives a 12-pixel square at x
    // 165, y 29.
    const int y = top + (section.bottom() + 1 - top - filterButtonSize) / 2;
    return QRect(section.right() + 1 - cellPadding - filterButtonSize, y, filterButtonSize, filterButtonSize);
}

void BandedHeaderView::paintCell(QPainter& painter, const QRect& rect, const CellStyle& style, const QString& text,
                                 Qt::Alignment alignment) const
{
    const QPalette& pal = palette();
    // The right and bottom lines in the Mid colour draw the grid between cells.
    painter.fillRect(rect, style.background.isValid() ? style.background : pal.color(QPalette::Button));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.setPen(style.text.isValid() ? style.text : pal.color(QPalette::ButtonText));
    painter.setFont(style.font.value_or(font()));
    painter.drawText(rect.adjusted(cellPadding, 0, -cellPadding, 0), int(alignment | Qt::TextWordWrap), text);
}

void BandedHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The top bandHeight pixels are left for paintBands, which draws over them after the sections.
    const QRect cell = rect.adjusted(0, bandHeight(), 0, 0);
    const QString caption = model()->headerData(logicalIndex, Qt::Horizontal).toString();
    const auto alignment =
        Qt::Alignment(model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    paintCell(*painter, cell, m_header, QString(), alignment); // the cell, its pen and font; the caption follows
    // The caption gives way to the filter button and the sort arrow while they show.
    QRect room = captionRect(cell);
    if (showsFilterButton(logicalIndex)) {
        // filterButtonIn gets the whole section rect, not cell, because it adds the band height
        // itself.
        const QRect button = filterButtonIn(rect);
        paintFilterButton(*painter, button, logicalIndex);
        room.setRight(button.left() - 2);
    }
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        QStyleOptionHeader opt;
        opt.initFrom(this);
        opt.rect = QRect(room.right() - sortArrowWidth + 1, cell.top(), sortArrowWidth, cell.height());
        opt.sortIndicator =
            sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &opt, painter, this);
        room.setRight(opt.rect.left() - 2);
    }
    // The caption is drawn with the option captionLines measured, so the header height fits the
    // painted lines.
    painter->drawText(room, caption, captionOption(alignment | Qt::AlignVCenter));
}

bool BandedHeaderView::showsFilterButton(int logicalIndex) const
{
    const bool filtered = model()->headerData(logicalIndex, Qt::Horizontal, GridModel::FilteredRole).toBool();
    // The button shows while the column is filtered or under the mouse; captionLines reserves room
    // for it either way.
    return offersFilter(logicalIndex) && (filtered || logicalIndex == m_hovered);
}

void BandedHeaderView::paintFilterButton(QPainter& painter, const QRect& button, int logicalIndex) const
{
    const bool filtered = model()->headerData(logicalIndex, Qt::Horizontal, GridModel::FilteredRole).toBool();
    const QPalette& pal = palette();
    // save/restore keeps the antialiasing, NoPen and brush from reaching the caption, which
    // paintSection draws next with the pen paintCell set.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pal.color(QPalette::Mid));
    painter.setBrush(filtered ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    painter.drawRect(button.adjusted(0, 0, -1, -1));
    // A funnel: the filter's usual sign.
    const QPointF c = QRectF(button).center();
    const QPolygonF funnel{{c.x() - 4, c.y() - 3}, {c.x() + 4, c.y() - 3}, {c.x() + 1, c.y()},
                           {c.x() + 1, c.y() + 4}, {c.x() - 1, c.y() + 3}, {c.x() - 1, c.y()}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(filtered ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::ButtonText));
    painter.drawPolygon(funnel);
    painter.restore();
}

void BandedHeaderView::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    if (!bandsVisible() || !model())
        return;
    QPainter painter(viewport());
    paintBands(painter);
    if (m_dropX >= 0) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
        painter.drawLine(m_dropX, 0, m_dropX, height());
    }
}

void BandedHeaderView::paintBands(QPainter& painter) const
{
    const int height = bandHeight();
    // -2 marks that no run has started yet, a value bandOf never returns.
    int runBand = -2, runLeft = 0, runRight = 0;
    auto flush = [&] {
        if (runBand == -2)
            return;
        // A band number with no entry in the caption list gets an empty cell.
        const QString caption = runBand >= 0 && runBand < m_bands.size() ? m_bands[runBand] : QString();
        // A band wider than the view keeps its caption in sight.
        const QRect run = QRect(runLeft, 0, runRight - runLeft, height).intersected(viewport()->rect());
        paintCell(painter, run, m_bandHeader, caption, Qt::AlignCenter);
    };
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        // Hidden columns are skipped without ending a run, so same-band columns on either side of
        // a hidden one share one cell.
        if (isSectionHidden(logical))
            continue;
        const int band = bandOf(logical);
        const int left = sectionViewportPosition(logical);
        // A change of band number closes the current run; the same band appearing again later in
        // the row starts a second cell.
        if (band != runBand) {
            flush();
            runBand = band;
            runLeft = left;
        }
        runRight = left + sectionSize(logical);
    }
    flush();
}

int BandedHeaderView::filterButtonAt(const QPoint& pos) const
{
    const int logical = logicalIndexAt(pos);
    return logical >= 0 && filterButtonRect(logical).contains(pos) ? logical : -1;
}

void BandedHeaderView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int filtered = filterButtonAt(pos);
    // A press on the filter button or in the band row is kept from QHeaderView, so it neither
    // sorts nor starts a column drag. m_swallowRelease makes the matching release skip QHeaderView
    // too.
    m_swallowRelease = filtered >= 0 || inBandRow(pos);
    if (!m_swallowRelease)
        return QHeaderView::mousePressEvent(event);
    event->accept();
    if (filtered >= 0) {
        emit filterButtonClicked(filtered);
    } else if (event->button() == Qt::LeftButton && visualIndexAt(pos.x()) >= 0) {
        // m_draggedBand holds a visual index inside the pressed band, not a band number.
        m_draggedBand = visualIndexAt(pos.x());
        m_dragStart = pos;
    }
}

bool BandedHeaderView::viewportEvent(QEvent* event)
{
    // Leaving the viewport clears the hover, so an unfiltered column's button hides.
    if (event->type() == QEvent::Leave && m_hovered >= 0) {
        m_hovered = -1;
        viewport()->update();
    }
    return QHeaderView::viewportEvent(event);
}

void BandedHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    const int hovered = logicalIndexAt(event->position().toPoint());
    if (hovered != m_hovered) {
        m_hovered = hovered;
        viewport()->update();
    }
    if (m_draggedBand < 0)
        return QHeaderView::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    if (m_dropX < 0 && (pos - m_dragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    // The mark stands where the band would go: on the far side of the band under the mouse.
    const auto [first, last] = bandRun(dropTarget(pos.x()));
    // Example: with bands at visual 0-1 and 2-4, dragging from 1 with the mouse over 3, the target
    // run starts right of the dragged index, so the mark goes on the right edge of visual 4.
    const bool right = first > m_draggedBand;
    const int edge = logicalIndex(right ? last : first);
    m_dropX = sectionViewportPosition(edge) + (right ? sectionSize(edge) : 0);
    viewport()->update();
}

void BandedHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_swallowRelease)
        return QHeaderView::mouseReleaseEvent(event);
    event->accept();
    // The band moves only if the drag went far enough to show the mark; a plain click in the band
    // row changes nothing.
    if (m_dropX >= 0)
        dropBand(event->position().toPoint().x());
    m_swallowRelease = false;
    m_draggedBand = -1;
    m_dropX = -1;
    viewport()->update();
}

void BandedHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Double clicks on the band row or a filter button stop here, as their presses do.
    if (inBandRow(pos) || filterButtonAt(pos) >= 0)
        event->accept();
    else
        QHeaderView::mouseDoubleClickEvent(event);
}

// Grows outward from visualIndex while neighbours share its band number; hidden sections count
// here, unlike in paintBands.
std::pair<int, int> BandedHeaderView::bandRun(int visualIndex) const
{
    const int band = bandOf(logicalIndex(visualIndex));
    int first = visualIndex, last = visualIndex;
    while (first > 0 && bandOf(logicalIndex(first - 1)) == band)
        --first;
    while (last + 1 < count() && bandOf(logicalIndex(last + 1)) == band)
        ++last;
    return {first, last};
}

void BandedHeaderView::keepInBand(int logicalIndex, int oldVisualIndex, int newVisualIndex)
{
    // Moves made by dropBand, and any move while bands are hidden, are left as they are.
    if (m_movingBand || !bandsVisible())
        return;
    const int band = bandOf(logicalIndex);
    // The places the column may take are those next to another column of its band.
    int first = count(), last = -1;
    for (int visual = 0; visual < count(); ++visual) {
        if (visual != newVisualIndex && bandOf(this->logicalIndex(visual)) == band) {
            first = std::min(first, visual);
            last = std::max(last, visual);
        }
    }
    if (last < 0) { // alone in its band: it may not split another band
        const bool splits = newVisualIndex > 0 && newVisualIndex + 1 < count() &&
                            bandOf(this->logicalIndex(newVisualIndex - 1)) ==
                                bandOf(this->logicalIndex(newVisualIndex + 1));
        // A lone column landing between two columns of one band is sent back to where it came
        // from.
        if (splits)
            moveSection(newVisualIndex, oldVisualIndex);
        return;
    }
    // Indexes of the others as if the moved column were taken out; it may go from `first` to just after `last`.
    if (first > newVisualIndex)
        --first;
    if (last > newVisualIndex)
        --last;
    // Example: with the other band members at visual 2 and 3 and the column dropped at 6, the
    // range is 2 to 4 and the column moves to 4, right after them. That moveSection emits
    // sectionMoved again, but the new index then already equals the target.
    const int target = std::clamp(newVisualIndex, first, last + 1);
    if (target != newVisualIndex)
        moveSection(newVisualIndex, target);
}

int BandedHeaderView::dropTarget(int x) const
{
    const int visual = visualIndexAt(x);
    // Past either end of the sections the nearest column is taken: a negative x gives the first,
    // any other x the last.
    return visual >= 0 ? visual : x < 0 ? 0 : count() - 1;
}

void BandedHeaderView::dropBand(int x)
{
    const auto [first, last] = bandRun(m_draggedBand);
    const auto [targetFirst, targetLast] = bandRun(dropTarget(x));
    if (targetFirst == first)
        return;
    m_movingBand = true;
    const int size = last - first + 1;
    // Moving right, the run's first section goes to targetLast each time while the rest shift
    // down, leaving the run after the target band in its old order. Moving left, section k goes to
    // targetFirst + k, ahead of the target band. Example: run 1-2 with target 3-5 takes two moves
    // of visual 1 to 5, leaving the target at 1-3 and the run at 4-5.
    for (int k = 0; k < size; ++k) {
        if (targetFirst > last)
            moveSection(first, targetLast);
        else
            moveSection(first + k, targetFirst + k);
    }
    m_movingBand = false;
}

} // namespace kobri::grid
