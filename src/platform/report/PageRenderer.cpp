/*
 * Draws a page model with a QPainter, turning millimetre boxes into device pixels through the
 * device's logical dpi. paintAll opens a paged device and calls paint once per page. Fonts are
 * built once per style in the constructor and switched only when the style changes between items.
 */
#include "report/PageRenderer.h"

#include "report/ReportError.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace kobri::report
{

QPageLayout paperLayout(const PageSetup& page)
{
    // QPageSize takes the portrait size and the orientation turns it, so 297 × 210 becomes a 210 ×
    // 297 size in landscape.
    const QSizeF portrait(std::min(page.width, page.height), std::max(page.width, page.height));
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    const auto orientation = page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter);
}

PageRenderer::PageRenderer(const PageModel& model) : m_model(model)
{
    m_fonts.reserve(model.styles.size());
    for (const ItemStyle& style : model.styles)
        m_fonts.push_back(style.font.toQFont());
}

void PageRenderer::paint(QPainter& painter, int pageIndex) const
{
    const double dpi = painter.device()->logicalDpiX();
    // Pixels per millimetre: at 1200 dpi, 1200 / 25.4 ≈ 47.24.
    const double scale = dpi / 25.4;
    const auto toDevice = [scale](const QRectF& mm) {
        return QRectF(mm.left() * scale, mm.top() * scale, mm.width() * scale, mm.height() * scale);
    };
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    int currentFont = -1;
    for (const PlacedItem& item : m_model.pages[size_t(pageIndex)].items) {
        const ItemStyle& style = m_model.styleOf(item);
        const QRectF rect = toDevice(item.rect);
        if (style.kind == ItemKind::Line) {
            // Points to pixels: 0.75 pt at 1200 dpi gives 0.75 / 72 × 1200 = 12.5 pixels.
            const double width = style.lineWeight / 72.0 * dpi;
            painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
            // A pen is centred on its path, so moving down half its width puts the stroke's top
            // edge on the box's top.
            const double y = rect.top() + width / 2;
            painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
            continue;
        }
        // currentFont holds the last style index, so setFont runs only on a change of style.
        if (currentFont != item.style) {
            painter.setFont(m_fonts[size_t(item.style)]);
            currentFont = item.style;
        }
        painter.setPen(Qt::black);
        // Only the horizontal alignment is kept; text sits at the top of its box on one line, and
        // TextDontClip lets it run past the box.
        const int flags =
            int(style.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
        painter.drawText(rect, flags, item.text);
    }
    painter.restore();
}

void PageRenderer::paintAll(QPagedPaintDevice& device, const QString& failure) const
{
    QPainter painter;
    // begin fails when the device cannot be opened; the caller's message becomes the error.
    if (!painter.begin(&device))
        throw ReportError(failure);
    for (int i = 0; i < int(m_model.pages.size()); ++i) {
        // The device starts on its first page, so newPage comes only between pages.
        if (i > 0)
            device.newPage();
        paint(painter, i);
    }
    if (!painter.end())
        throw ReportError(failure);
}

} // namespace kobri::report
