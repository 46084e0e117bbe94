/*
 * Paints each grid cell with the style sheet's colours and font, and lets a custom-draw hook
 * change them before the widget style draws the item. drawArgs picks the style for the row (plain,
 * alternate, selected with or without focus) and falls back on the palette wherever that style
 * leaves a colour unset. paint then copies the result into the option's palette and background, so
 * the style draws with the chosen colours.
 */
#include "grid/GridCellDelegate.h"

#include "grid/GridSortProxy.h"

#include <QApplication>
#include <QPainter>

namespace kobri::grid
{

namespace
{

QColor orDefault(const QColor& color, const QColor& fallback)
{
    return color.isValid() ? color : fallback;
}

} // namespace

GridCellDelegate::GridCellDelegate(const GridSortProxy* rows, QObject* parent)
    : QStyledItemDelegate(parent), m_rows(rows)
{
}

CellDrawArgs GridCellDelegate::drawArgs(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CellDrawArgs args;
    // The hook gets the source row through the sort proxy, so it sees the dataset row and not the
    // sorted screen position.
    args.row = m_rows->mapToSource(index).row();
    args.column = index.column();
    args.selected = option.state.testFlag(QStyle::State_Selected);
    args.text = option.text;
    args.font = option.font;
    const bool active = option.widget && option.widget->hasFocus();
    // Rows are counted from 1 on screen: the second, fourth ... rows are the even ones.
    const CellStyle& rowStyle = index.row() % 2 == 1 ? m_styles.contentEven : m_styles.content;
    // Selection wins over the row style; the focused and unfocused selection styles differ only by
    // whether the view holds keyboard focus.
    const CellStyle& style = !args.selected ? rowStyle : active ? m_styles.selection : m_styles.inactiveSelection;
    const QPalette& pal = option.palette;
    args.background =
        orDefault(style.background, args.selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    args.textColor =
        orDefault(style.text, args.selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    if (style.font)
        args.font = *style.font;
    return args;
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    CellDrawArgs args = drawArgs(opt, index);
    if (m_customDraw)
        m_customDraw(args);
    opt.font = args.font;
    opt.backgroundBrush = args.background;
    // Both palette groups get the same colours, so a cell looks the same whether or not its window
    // is active.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        opt.palette.setColor(group, QPalette::Highlight, args.background);
        opt.palette.setColor(group, QPalette::HighlightedText, args.textColor);
        opt.palette.setColor(group, QPalette::Text, args.textColor);
    }
    // Without the focus state the style draws no focus frame over the cell.
    opt.state &= ~QStyle::State_HasFocus;
    painter->fillRect(opt.rect, args.background);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

} // namespace kobri::grid
