#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace kobri::grid
{

/// Colours and font of one element of a grid; an unset member keeps the widget's default.
struct CellStyle {
    QColor background;
    QColor text;
    std::optional<QFont> font;
};

/// The styles a grid view draws with: rows, selection, footer, headers and band headers.
struct GridStyleSheet {
    QString name;
    QString caption;
    CellStyle content;
    CellStyle contentEven;
    CellStyle selection;
    CellStyle inactiveSelection;
    CellStyle footer;
    CellStyle header;
    CellStyle bandHeader;
    CellStyle indicator;
    CellStyle group;
    CellStyle groupByBox;
    CellStyle preview;
};

} // namespace kobri::grid
