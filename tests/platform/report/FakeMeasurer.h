#pragma once

#include "report/TextMeasurer.h"

namespace kobri::report::test
{

/// Every character is a fifth of the font's points wide (1.6 mm at 8 pt); a line is 0.45 × points high.
class FakeMeasurer : public TextMeasurer
{
public:
    static double charWidth(const ReportFont& font) { return font.points * 0.2; }
    double width(const QString& text, const ReportFont& font) const override { return text.size() * charWidth(font); }
    double lineHeight(const ReportFont& font) const override { return font.points * 0.45; }
};

} // namespace kobri::report::test
