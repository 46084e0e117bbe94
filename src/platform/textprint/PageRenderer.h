#pragma once

#include "textprint/TextDocument.h"

#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <vector>

class QPainter;

namespace kobri::textprint
{

/**
 * @brief Draws the pages of a job at true size: lines of 1/lpi inch, columns of 1/default-pitch inch,
 * each item's characters 1/pitch inch apart, the form inset by the margins.
 *
 * Coordinates are in units of 1/720 inch; the caller scales the painter to its device
 * (device dots per inch ÷ 720). Used by the preview, the PDF and the system printer.
 */
class PageRenderer
{
public:
    static constexpr double kUnitsPerInch = 720.0;
    static constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;

    explicit PageRenderer(const TextDocument& document);

    /// The page, margins included, in units.
    QSizeF pageSize() const;
    /// The area of the form's lines and columns, in units.
    QRectF formRect() const;
    /// Where an item's text lies on the page, in units.
    QRectF itemRect(const TextItem& item) const;
    /// How far below the top of the page an item's baseline lies, in units.
    double baseline(const TextItem& item) const;
    /// The size, in units, of a monospaced face whose advance is the given share of its size.
    double fontSize(double advanceRatio) const;

    /// Tells which items of a page to mark (the preview's search).
    using Highlight = std::function<bool(const TextItem& item)>;

    /// Paints a page on a white background; with a frame, the form's outline too (for the screen).
    void paint(QPainter& painter, const TextPage& page, const Highlight& highlight = {}, bool frame = false) const;

private:
    /// Draws the items' characters with one glyph run for each horizontal scale.
    void drawText(QPainter& painter, const std::vector<const TextItem*>& items) const;
    /// Horizontal scale that makes the font's characters fit the pitch.
    double squeeze(int pitch) const;
    double columnWidth() const;
    double lineHeight() const;

    const TextDocument& m_document;
    QRawFont m_font;
    double m_advance = 0; ///< natural advance of one character of m_font
};

} // namespace kobri::textprint
