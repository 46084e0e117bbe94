#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace kobri::grid {

class BandedTableView;
class GridLevel;

/**
 * @brief The grid a screen places: it shows the view of its level. The view (rows, headers, footer, filter bar)
 * is a BandedTableView; the level says which view the grid shows, so a screen can build a new view and hand it
 * to the level without moving the grid. Detail levels under a row are not supported: a grid has one level.
 */
class GridControl : public QWidget {
    Q_OBJECT
public:
    explicit GridControl(QWidget* parent = nullptr);

    /// Creates the grid's level, named @p name; a grid has one, so a second call is a programming error.
    GridLevel* addLevel(const QString& name);

private:
    friend class GridLevel;
    void show(BandedTableView* view, BandedTableView* previous);

    QVBoxLayout* m_layout;
    GridLevel* m_level = nullptr;
};

/// The level of a GridControl: owns the view the grid shows.
class GridLevel : public QObject {
    Q_OBJECT
public:
    /**
     * Makes @p view the one the grid shows, in the place of the previous one, which is deleted. The grid takes
     * ownership of @p view.
     */
    void setGridView(BandedTableView* view);
    BandedTableView* gridView() const { return m_view; }

private:
    friend class GridControl;
    explicit GridLevel(GridControl* grid);

    GridControl* m_grid;
    QPointer<BandedTableView> m_view;
};

} // namespace kobri::grid
