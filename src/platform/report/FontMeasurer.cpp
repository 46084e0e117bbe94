/*
 * Converts font metrics taken on a 1×1 image set to the given resolution into millimetre widths
 * and line heights, keeping one metrics object per distinct font.
 */
#include "report/FontMeasurer.h"

namespace kobri::report
{

FontMeasurer::FontMeasurer(int dpi) : m_dpi(dpi), m_device(1, 1, QImage::Format_RGB32)
{
    // Dots per metre from dots per inch: 1200 / 0.0254 ≈ 47244, so the metrics come out in pixels
    // of that resolution.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

const QFontMetricsF& FontMeasurer::metrics(const ReportFont& font) const
{
    // The cache is searched one entry at a time, comparing every font field.
    for (const auto& [known, fontMetrics] : m_metrics) {
        if (known == font)
            return fontMetrics;
    }
    // A miss appends metrics for the font, so a later call with an equal font reuses them.
    m_metrics.emplace_back(font, QFontMetricsF(font.toQFont(), &m_device));
    return m_metrics.back().second;
}

double FontMeasurer::width(const QString& text, const ReportFont& font) const
{
    return toMm(metrics(font).horizontalAdvance(text));
}

double FontMeasurer::lineHeight(const ReportFont& font) const
{
    return toMm(metrics(font).lineSpacing());
}

} // namespace kobri::report
