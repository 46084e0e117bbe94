#pragma once

#include <QFont>
#include <QString>

namespace kobri::report
{

/// @brief The font of a report item: family, size in points, bold and italic.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    double points = 8;
    bool bold = false;
    bool italic = false;

    /// The Qt font, with hinting off so that widths scale with the resolution and line breaks do not move,
    /// and without ligatures.
    QFont toQFont() const;
    bool operator==(const ReportFont& other) const = default;
};

} // namespace kobri::report
