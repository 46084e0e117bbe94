/*
 * Hosts one view in a margin-free vertical layout. The level swaps views, the grid puts the new
 * one where the old one stood and hands it keyboard focus, and the level deletes the old view only
 * after that.
 */
#include "grid/GridControl.h"

#include "grid/BandedTableView.h"

#include <QVBoxLayout>

namespace kobri::grid {

GridControl::GridControl(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

GridLevel* GridControl::addLevel(const QString& name)
{
    Q_ASSERT_X(!m_level, "GridControl::addLevel", "a grid has one level");
    m_level = new GridLevel(this);
    m_level->setObjectName(name);
    return m_level;
}

void GridControl::show(BandedTableView* view, BandedTableView* previous)
{
    if (previous)
        m_layout->replaceWidget(previous, view);
    else
        m_layout->addWidget(view);
    setFocusProxy(view);
}

GridLevel::GridLevel(GridControl* grid) : QObject(grid), m_grid(grid) {}

void GridLevel::setGridView(BandedTableView* view)
{
    BandedTableView* previous = m_view;
    view->setParent(m_grid);
    m_grid->show(view, previous);
    m_view = view;
    view->show();
    // The layout has already let go of the previous view here, so deleting it leaves no widget in
    // the layout.
    delete previous;
}

} // namespace kobri::grid
