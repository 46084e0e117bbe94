#pragma once

#include "grid/CellDraw.h"
#include "grid/GridStyleSheet.h"

#include <QStyledItemDelegate>

namespace kobri::grid
{

class GridSortProxy;

/**
 * @brief Draws the cells of a grid with its style sheet (content, even rows, selection, inactive selection)
 * and the view's custom-draw hook.
 */
class GridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    GridCellDelegate(const GridSortProxy* rows, QObject* parent = nullptr);

    void setStyles(const GridStyleSheet& styles) { m_styles = styles; }
    void setCustomDraw(CustomDrawCell hook) { m_customDraw = std::move(hook); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CellDrawArgs drawArgs(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    const GridSortProxy* m_rows;
    GridStyleSheet m_styles;
    CustomDrawCell m_customDraw;
};

} // namespace kobri::grid
