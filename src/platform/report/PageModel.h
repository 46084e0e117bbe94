#pragma once

#include "report/ReportDefinition.h"

#include <vector>

namespace kobri::report
{

/// @brief How the placed items made from one item of the definition look.
struct ItemStyle {
    QString name; ///< the definition item's name (may be empty)
    ItemKind kind = ItemKind::Label;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    double lineWeight = 0.75; ///< points
};

/// @brief An item on a page: its final box in millimetres from the paper's top left corner and its text.
struct PlacedItem {
    QRectF rect;
    QString text;  ///< one line; a multi-line field gives one placed item per line
    int style = 0; ///< index into PageModel::styles
};

struct ReportPage {
    int number = 1;
    std::vector<PlacedItem> items;
};

/**
 * @brief The result of the layout pass: every page with its items placed, ready to be drawn on any device.
 */
struct PageModel {
    PageSetup page;
    std::vector<ItemStyle> styles;
    std::vector<ReportPage> pages;

    const ItemStyle& styleOf(const PlacedItem& item) const { return styles[size_t(item.style)]; }
};

} // namespace kobri::report
