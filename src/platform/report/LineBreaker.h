#pragma once

#include "report/TextMeasurer.h"

#include <QStringList>

namespace kobri::report
{

/**
 * @brief Breaks a text into the lines of a box of a given width, between words only.
 *
 * Line breaks of the text start new lines and empty lines are kept; a word wider than the box gets a line
 * of its own and is never split. Spaces at a break are dropped; spaces inside a line are kept.
 */
class LineBreaker
{
public:
    LineBreaker(const TextMeasurer& measurer, const ReportFont& font, double width)
        : m_measurer(measurer), m_font(font), m_width(width)
    {
    }

    /// The lines of the text; an empty text has none, a final line break adds no empty line.
    QStringList lines(const QString& text) const;

private:
    void breakParagraph(const QString& paragraph, QStringList& out) const;
    bool fits(const QString& line) const { return m_measurer.width(line, m_font) <= m_width + 1e-9; }

    const TextMeasurer& m_measurer;
    ReportFont m_font;
    double m_width;
};

} // namespace kobri::report
