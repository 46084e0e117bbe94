#include "textprint/PageRenderer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <algorithm>

namespace kobri::textprint
{

namespace
{

constexpr double kMillimetresPerInch = 25.4;
constexpr double kBaseline = 0.78; // share of the line height above the baseline

double fromMillimetres(double mm)
{
    return mm / kMillimetresPerInch * PageRenderer::kUnitsPerInch;
}

/// A monospaced font whose characters are about one pitch wide and whose height fits one line.
QRawFont pitchFont(double pitchWidth, double lineHeight, const FontStyle& style)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setPixelSize(100);
    const double advanceRatio = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M')) / 100.0;
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(std::min(pitchWidth / advanceRatio, lineHeight * 0.85));
    return raw;
}

} // namespace

PageRenderer::PageRenderer(const TextDocument& document) : m_document(document)
{
    const FontStyle& style = document.settings.defaultStyle;
    m_font17 = pitchFont(kUnitsPerInch / 17.0, lineHeight(), style);
    m_font10 = pitchFont(kUnitsPerInch / 10.0, lineHeight(), style);
}

double PageRenderer::columnWidth() const
{
    return kUnitsPerInch / m_document.defaultPitch();
}

double PageRenderer::lineHeight() const
{
    return kUnitsPerInch / int(m_document.settings.linesPerInch);
}

QRectF PageRenderer::formRect() const
{
    const Margins& m = m_document.settings.margins;
    return QRectF(fromMillimetres(m.left), fromMillimetres(m.top), m_document.settings.columns * columnWidth(),
                  m_document.settings.lines * lineHeight());
}

QSizeF PageRenderer::pageSize() const
{
    const Margins& m = m_document.settings.margins;
    const QRectF form = formRect();
    return QSizeF(form.right() + fromMillimetres(m.right), form.bottom() + fromMillimetres(m.bottom));
}

QRectF PageRenderer::itemRect(const TextItem& item) const
{
    const QRectF form = formRect();
    return QRectF(form.left() + (item.column - 1) * columnWidth(), form.top() + (item.line - 1) * lineHeight(),
                  item.text.size() * kUnitsPerInch / item.pitch, lineHeight());
}

QGlyphRun PageRenderer::glyphsOf(const TextItem& item) const
{
    // Each character is placed one pitch from the previous, whatever the font's own advance.
    QGlyphRun run;
    run.setRawFont(item.pitch == 10 ? m_font10 : m_font17);
    run.setGlyphIndexes(run.rawFont().glyphIndexesForString(item.text));
    const double pitchWidth = kUnitsPerInch / item.pitch;
    QList<QPointF> positions;
    positions.reserve(run.glyphIndexes().size());
    for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
        positions.append(QPointF(i * pitchWidth, 0));
    run.setPositions(positions);
    run.setUnderline(m_document.settings.defaultStyle.underline);
    return run;
}

void PageRenderer::paint(QPainter& painter, const TextPage& page, const Highlight& highlight, bool frame) const
{
    painter.fillRect(QRectF(QPointF(0, 0), pageSize()), Qt::white);
    if (frame) {
        painter.setPen(QPen(QColor(210, 210, 210), 0));
        painter.drawRect(formRect());
    }
    painter.setPen(Qt::black);
    for (const TextItem& item : page.items) {
        const QRectF rect = itemRect(item);
        if (highlight && highlight(item))
            painter.fillRect(rect, QColor(255, 235, 80));
        painter.drawGlyphRun(QPointF(rect.left(), rect.top() + rect.height() * kBaseline), glyphsOf(item));
    }
}

} // namespace kobri::textprint
