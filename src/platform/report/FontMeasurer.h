#pragma once

#include "report/TextMeasurer.h"

#include <QFontMetricsF>
#include <QImage>
#include <vector>

namespace kobri::report
{

/**
 * @brief Measures with the font metrics of the fonts at a given output resolution (dots per inch), so
 * that the same text always breaks at the same words for that output.
 */
class FontMeasurer : public TextMeasurer
{
public:
    explicit FontMeasurer(int dpi);

    double width(const QString& text, const ReportFont& font) const override;
    double lineHeight(const ReportFont& font) const override;

private:
    const QFontMetricsF& metrics(const ReportFont& font) const;
    double toMm(double pixels) const { return pixels * 25.4 / m_dpi; }

    int m_dpi;
    QImage m_device;
    mutable std::vector<std::pair<ReportFont, QFontMetricsF>> m_metrics;
};

} // namespace kobri::report
