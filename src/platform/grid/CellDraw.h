#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

namespace kobri::grid
{

/// What a grid is about to draw in one cell; a custom-draw hook may change the colours and the font.
struct CellDrawArgs {
    int row = -1;    ///< dataset row (bookmark)
    int column = -1; ///< grid column
    bool selected = false;
    QString text; ///< display text of the cell
    QColor background;
    QColor textColor;
    QFont font;
};

using CustomDrawCell = std::function<void(CellDrawArgs& cell)>;

} // namespace kobri::grid
