#include "textprint/PageRenderer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <map>

namespace kobri::textprint
{

namespace
{

constexpr double kMillimetresPerInch = 25.4;
constexpr double kBaseline = 0.78; // share of the line height above the baseline

double fromMillimetres(double mm)
{
    // Example: 25.4 mm gives 720 units.
    return mm / kMillimetresPerInch * PageRenderer::kUnitsPerInch;
}

QFont monospacedFont(const FontStyle& style)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // A reference size, used only to measure the advance as a share of the size.
    font.setPixelSize(100);
    return font;
}

} // namespace

PageRenderer::PageRenderer(const TextDocument& document) : m_document(document)
{
    const QFont font = monospacedFont(document.settings.defaultStyle);
    m_font = QRawFont::fromFont(font);
    // The advance of 'M' divided by the pixel size is the ratio `fontSize` expects. Example: ratio
    // 0.6 at 6 lpi gives min(720 / 10 / 0.6, 120 × 0.85) = min(120, 102) = 102.
    m_font.setPixelSize(fontSize(QFontMetricsF(font).horizontalAdvance(QLatin1Char('M')) / font.pixelSize()));
    const QList<quint32> glyphs = m_font.glyphIndexesForString(QStringLiteral("M"));
    // The advance at the final size, or 0 when the font has no glyph for 'M'.
    m_advance = glyphs.isEmpty() ? 0.0 : m_font.advancesForGlyphIndexes(glyphs).value(0).x();
}

double PageRenderer::columnWidth() const
{
    // Example: 10 cpi gives 72 units.
    return kUnitsPerInch / m_document.defaultPitch();
}

double PageRenderer::lineHeight() const
{
    return kUnitsPerInch / int(m_document.settings.linesPerInch);
}

QRectF PageRenderer::formRect() const
{
    const Margins& m = m_document.settings.margins;
    // Example: 80 columns at 10 cpi give 5760 units, 8 inches.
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
    // Line and column are 1-based; the start uses the default pitch's columns, while the width
    // uses the item's own pitch.
    return QRectF(form.left() + (item.column - 1) * columnWidth(), form.top() + (item.line - 1) * lineHeight(),
                  item.text.size() * kUnitsPerInch / item.pitch, lineHeight());
}

double PageRenderer::fontSize(double advanceRatio) const
{
    // As tall as a line allows and no wider than 10 cpi; condensed items squeeze it sideways, as the printer's
    // condensed mode does.
    return std::min(kUnitsPerInch / 10 / advanceRatio, lineHeight() * 0.85);
}

double PageRenderer::baseline(const TextItem& item) const
{
    const QRectF rect = itemRect(item);
    return rect.top() + rect.height() * kBaseline;
}

double PageRenderer::squeeze(int pitch) const
{
    const double pitchWidth = kUnitsPerInch / pitch;
    // The scale only shrinks glyphs, never widens them. Example: advance 60 at 17 cpi, whose pitch
    // is about 42.35 units wide, gives a scale of about 0.706.
    return m_advance > pitchWidth ? pitchWidth / m_advance : 1.0;
}

void PageRenderer::drawText(QPainter& painter, const std::vector<const TextItem*>& items) const
{
    // Each character is placed one pitch from the previous, whatever the font's own advance; a squeezed pitch is
    // drawn under a horizontal scale, so its positions are given in scaled units. Blanks draw nothing, unless they
    // carry an underline.
    const bool underline = m_document.settings.defaultStyle.underline;
    struct Glyphs {
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    std::map<double, Glyphs> byScale;
    for (const TextItem* item : items) {
        const double scale = squeeze(item->pitch);
        const QRectF rect = itemRect(*item);
        const double itemBaseline = baseline(*item);
        // Positions are divided by the scale, so that after `painter.scale` the characters land
        // 1/pitch inch apart, starting at the item's left edge.
        const double step = kUnitsPerInch / item->pitch / scale;
        Glyphs& glyphs = byScale[scale];
        const QList<quint32> indexes = m_font.glyphIndexesForString(item->text);
        // When glyph count and character count differ, glyphs cannot be matched to characters, so
        // blanks are kept.
        const bool skipBlanks = !underline && indexes.size() == item->text.size(); // one glyph per character
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            if (!skipBlanks || item->text.at(i) != QLatin1Char(' ')) {
                glyphs.indexes.append(indexes[i]);
                glyphs.positions.append(QPointF(rect.left() / scale + i * step, itemBaseline));
            }
        }
    }
    // One run per distinct scale, each drawn under its own scaled painter state.
    for (const auto& [scale, glyphs] : byScale) {
        QGlyphRun run;
        run.setRawFont(m_font);
        run.setGlyphIndexes(glyphs.indexes);
        run.setPositions(glyphs.positions);
        run.setUnderline(underline);
        painter.save();
        painter.scale(scale, 1.0);
        painter.drawGlyphRun(QPointF(0, 0), run);
        painter.restore();
    }
}

void PageRenderer::paint(QPainter& painter, const TextPage& page, const Highlight& highlight, bool frame) const
{
    painter.fillRect(QRectF(QPointF(0, 0), pageSize()), Qt::white);
    if (frame) {
        painter.setPen(QPen(QColor(210, 210, 210), 0));
        painter.drawRect(formRect());
    }
    for (const TextItem& item : page.items) {
        if (highlight && highlight(item))
            painter.fillRect(itemRect(item), QColor(255, 235, 80));
    }
    painter.setPen(Qt::black);
    std::vector<const TextItem*> items;
    for (const TextItem& item : page.items)
        items.push_back(&item);
    // Without underline, every item goes into the same runs.
    if (!m_document.settings.defaultStyle.underline)
        return drawText(painter, items);
    // An underline follows its run: underlined items are drawn one by one, so that no line joins two of them.
    for (const TextItem* item : items)
        drawText(painter, {item});
}

} // namespace kobri::textprint
