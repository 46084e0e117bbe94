#pragma once

#include "report/ReportFont.h"

namespace kobri::report
{

/// @brief Measures texts in millimetres for the layout pass.
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    /// Width of one line of text.
    virtual double width(const QString& text, const ReportFont& font) const = 0;
    /// Distance from one line of a multi-line item to the next.
    virtual double lineHeight(const ReportFont& font) const = 0;
};

} // namespace kobri::report
