#pragma once

#include "grid/filter/GridFilter.h"

#include <QAbstractProxyModel>
#include <vector>

namespace kobri::grid {

class GridModel;

/**
 * @brief The rows a grid shows and their order: the dataset's rows that pass the grid's filter, in the dataset's
 * own order or sorted by one column. Views, footers, exports and charts read the rows shown from here.
 *
 * The dataset is never reordered nor changed; rows keep their dataset index (which is their bookmark). A change
 * of the filter resets the model; a change of the sort is a layout change. Nulls sort
 * first in ascending order; numbers and dates by value; texts by the default locale's collation, letter
 * case ignored. The sort is stable in both directions: rows with equal keys keep the dataset's order.
 * Keys are read once per sort from the dataset's native values, and each distinct text is collated once.
 * The order and the filter are kept through a reopening of the dataset and follow edits of their columns.
 */
class GridSortProxy : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit GridSortProxy(GridModel* source, QObject* parent = nullptr);

    /// Sorts by a grid column; -1 restores the dataset's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    /// Shows only the rows that pass the filter (see rowsPassing); an empty filter shows every row.
    void setFilter(GridFilter filter);
    const GridFilter& filter() const { return m_filter; }

    /// The dataset rows shown, in the order shown.
    const std::vector<int>& shownRows() const { return m_viewToSource; }
    /// The dataset row shown at a view row, -1 when out of range.
    int sourceRow(int viewRow) const;
    /// The view row of a dataset row, -1 when out of range or filtered out.
    int viewRow(int sourceRow) const;

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    /// The grid's column headers, also while no row shows; FilteredRole tells whether a column filters.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void connectSource();
    /// Computes the rows shown of the current dataset for the current filter and sort column.
    void computeOrder();
    /// Recomputes the order and tells the views, keeping their current and selected rows.
    void reorder();
    /// Recomputes the rows shown, as a reset of the model.
    void refilter();
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    bool filters(int firstColumn, int lastColumn) const;

    GridModel* m_grid;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    GridFilter m_filter;
    std::vector<int> m_viewToSource;
    std::vector<int> m_sourceToView;
};

} // namespace kobri::grid
