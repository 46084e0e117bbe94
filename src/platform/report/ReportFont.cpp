#include "report/ReportFont.h"

namespace kobri::report
{

QFont ReportFont::toQFont() const
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: a PDF must give back "fi" as two letters when its text is searched or copied.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace kobri::report
