/*
 * Paints one page of the document at a zoom. The widget's fixed size is the renderer's page size
 * times the scale, and paintEvent scales the painter by the same factor, so a zoom change resizes
 * the widget before repainting. The view keeps a reference to the document, which must outlive it.
 */
#include "textprint/TextPageView.h"

#include "ui/Application.h"

#include <QPainter>
#include <cmath>

namespace kobri::textprint
{

TextPageView::TextPageView(const TextDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document), m_renderer(document)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TextPageView::setPage(int index)
{
    m_page = index;
    update();
}

void TextPageView::setZoom(double zoom)
{
    m_zoom = zoom;
    resize(sizeHint());
    updateGeometry();
    update();
}

void TextPageView::setHighlight(const QString& text)
{
    m_highlight = text;
    update();
}

double TextPageView::scale() const
{
    // Example: zoom 1.0 on a 96-dpi screen maps kUnitsPerInch units to 96 pixels, one inch.
    return m_zoom * logicalDpiX() / PageRenderer::kUnitsPerInch;
}

QSize TextPageView::sizeHint() const
{
    const QSizeF size = m_renderer.pageSize() * scale();
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void TextPageView::paintEvent(QPaintEvent*)
{
    ui::guarded([this] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale(), scale());
        PageRenderer::Highlight highlight;
        if (!m_highlight.isEmpty())
            highlight = [this](const TextItem& item) { return item.text.contains(m_highlight, Qt::CaseInsensitive); };
        m_renderer.paint(painter, m_document.pages[size_t(m_page)], highlight, true);
    });
}

} // namespace kobri::textprint
