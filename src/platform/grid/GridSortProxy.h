#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QSortFilterProxyModel>
#include <vector>

namespace kobri::grid
{

class GridModel;

/**
 * @brief The order in which a grid shows its rows: the dataset's own, or sorted by one column.
 *
 * The dataset is never reordered; rows keep their dataset index (which is their bookmark). Nulls sort
 * first in ascending order; numbers and dates by value; texts by the default locale's collation, letter
 * case ignored.
 */
class GridSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GridSortProxy(GridModel* source, QObject* parent = nullptr);

    /// The dataset row shown at a view row, -1 when out of range.
    int sourceRow(int viewRow) const;
    /// The view row of a dataset row, -1 when out of range.
    int viewRow(int sourceRow) const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    /// Collation keys of a text column, built once per column and dataset content.
    const std::vector<QCollatorSortKey>& textKeys(int column) const;
    void dropTextKeys();

    GridModel* m_grid;
    QCollator m_collator;
    mutable int m_keyColumn = -1;
    mutable std::vector<QCollatorSortKey> m_textKeys;
};

} // namespace kobri::grid
