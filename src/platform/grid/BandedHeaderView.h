#pragma once

#include "grid/GridStyleSheet.h"

#include <QHeaderView>
#include <QStringList>

namespace kobri::grid
{

/**
 * @brief Column header of a grid with an optional band row above the column captions.
 *
 * A band spans the columns of that band that stand next to each other in the header's visual order, so it
 * follows the columns as they are sized, moved, hidden and scrolled. Bands hold their columns: a column
 * moved outside its band is brought back to the nearest place within it, and a band dragged by its caption
 * moves with all its columns. Captions wrap onto several lines, and the header grows to show them whole.
 * Each column that offers a filter has a filter button at the right of its caption, shown while the mouse is
 * over the column's header and, highlighted, while a filter on that column is in force; a click on it asks
 * for the column's filter instead of sorting.
 */
class BandedHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit BandedHeaderView(QWidget* parent = nullptr);

    /// Band captions by band index; an empty list shows no band row.
    void setBandCaptions(const QStringList& captions);
    const QStringList& bandCaptions() const { return m_bands; }
    void setBandsVisible(bool visible);
    bool bandsVisible() const { return m_bandsVisible && !m_bands.isEmpty(); }
    int bandHeight() const;

    void setStyles(const CellStyle& header, const CellStyle& bandHeader);

    /// Where the filter button of a column is (shown or not), in viewport coordinates; empty when the column
    /// offers no filter.
    QRect filterButtonRect(int logicalIndex) const;

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

signals:
    /// The filter button of a column was clicked.
    void filterButtonClicked(int logicalIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    /// The band of a column, -1 without band.
    int bandOf(int logicalIndex) const;
    /// Visual indexes [first, last] of the band at a visual index, hidden columns included.
    std::pair<int, int> bandRun(int visualIndex) const;
    void paintBands(QPainter& painter) const;
    void paintCell(QPainter& painter, const QRect& rect, const CellStyle& style, const QString& text,
                   Qt::Alignment alignment) const;
    bool offersFilter(int logicalIndex) const;
    /// Where the filter button stands in a section's rectangle (in the header, or in the picture of a dragged one).
    QRect filterButtonIn(const QRect& section) const;
    bool showsFilterButton(int logicalIndex) const;
    void paintFilterButton(QPainter& painter, const QRect& button, int logicalIndex) const;
    bool inBandRow(const QPoint& pos) const { return bandsVisible() && pos.y() < bandHeight(); }
    int filterButtonAt(const QPoint& pos) const;
    /// Height of the caption row: the tallest caption as it wraps in its column's width.
    int captionHeight() const;
    /// The lines a column's caption takes in its width.
    int captionLines(int logicalIndex) const;
    void updateCaptionHeight();
    /// Brings a moved column back within its band.
    void keepInBand(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    /// The visual index under x, the first or last one beyond the sections.
    int dropTarget(int x) const;
    /// Moves the band dragged from its run to the far side of the band under x.
    void dropBand(int x);

    QStringList m_bands;
    bool m_bandsVisible = true;
    CellStyle m_header;
    CellStyle m_bandHeader;
    int m_captionHeight = 0;
    int m_hovered = -1; ///< the column under the mouse
    bool m_movingBand = false;
    bool m_swallowRelease = false; ///< the press went to a filter button or the band row
    int m_draggedBand = -1;        ///< visual index where a band drag started, -1 when none
    QPoint m_dragStart;
    int m_dropX = -1; ///< where a dragged band would go, -1 before the drag moved
};

} // namespace kobri::grid
