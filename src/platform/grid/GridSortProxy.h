#pragma once

#include <QAbstractProxyModel>
#include <vector>

namespace kobri::grid {

class GridModel;

/**
 * @brief The order in which a grid shows its rows: the dataset's own, or sorted by one column.
 *
 * The dataset is never reordered; rows keep their dataset index (which is their bookmark). Nulls sort
 * first in ascending order; numbers and dates by value; texts by the default locale's collation, letter
 * case ignored. The sort is stable in both directions: rows with equal keys keep the dataset's order.
 * Keys are read once per sort from the dataset's native values, and each distinct text is collated once.
 * The order is kept through a reopening of the dataset and follows edits of the sorted column.
 */
class GridSortProxy : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit GridSortProxy(GridModel* source, QObject* parent = nullptr);

    /// Sorts by a grid column; -1 restores the dataset's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    /// The dataset row shown at a view row, -1 when out of range.
    int sourceRow(int viewRow) const;
    /// The view row of a dataset row, -1 when out of range.
    int viewRow(int sourceRow) const;

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

private:
    void connectSource();
    /// Computes the view order of the current dataset for the current sort column.
    void computeOrder();
    /// Recomputes the order and tells the views, keeping their current and selected rows.
    void reorder();
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    GridModel* m_grid;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<int> m_viewToSource;
    std::vector<int> m_sourceToView;
};

} // namespace kobri::grid
