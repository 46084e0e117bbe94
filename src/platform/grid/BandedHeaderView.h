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
 * follows the columns as they are sized, moved, hidden and scrolled. The band row takes no clicks.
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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintBands(QPainter& painter) const;
    void paintCell(QPainter& painter, const QRect& rect, const CellStyle& style, const QString& text,
                   Qt::Alignment alignment) const;
    bool inBandRow(const QPoint& pos) const { return bandsVisible() && pos.y() < bandHeight(); }

    QStringList m_bands;
    bool m_bandsVisible = true;
    CellStyle m_header;
    CellStyle m_bandHeader;
};

} // namespace kobri::grid
