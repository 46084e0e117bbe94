#include "grid/GridSortProxy.h"

#include "grid/GridModel.h"

namespace kobri::grid
{

GridSortProxy::GridSortProxy(GridModel* source, QObject* parent) : QSortFilterProxyModel(parent), m_grid(source)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Connected before the proxy's own handlers, so that a re-sort never reads stale keys.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &GridSortProxy::dropTextKeys);
    connect(source, &QAbstractItemModel::dataChanged, this, &GridSortProxy::dropTextKeys);
    setSourceModel(source);
}

void GridSortProxy::dropTextKeys()
{
    m_keyColumn = -1;
    m_textKeys.clear();
}

const std::vector<QCollatorSortKey>& GridSortProxy::textKeys(int column) const
{
    if (m_keyColumn != column) {
        const int rows = m_grid->rowCount();
        m_textKeys.clear();
        m_textKeys.reserve(size_t(rows));
        for (int row = 0; row < rows; ++row)
            m_textKeys.push_back(m_collator.sortKey(m_grid->rawValue(row, column).toString()));
        m_keyColumn = column;
    }
    return m_textKeys;
}

bool GridSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant& a = m_grid->rawValue(left.row(), left.column());
    const QVariant& b = m_grid->rawValue(right.row(), right.column());
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    if (m_grid->fieldType(left.column()) == db::FieldType::Text) {
        const auto& keys = textKeys(left.column());
        return keys[size_t(left.row())].compare(keys[size_t(right.row())]) < 0;
    }
    return a.toDouble() < b.toDouble();
}

int GridSortProxy::sourceRow(int viewRow) const
{
    const QModelIndex proxyIndex = index(viewRow, 0);
    return proxyIndex.isValid() ? mapToSource(proxyIndex).row() : -1;
}

int GridSortProxy::viewRow(int sourceRow) const
{
    const QModelIndex sourceIndex = m_grid->index(sourceRow, 0);
    return sourceIndex.isValid() ? mapFromSource(sourceIndex).row() : -1;
}

} // namespace kobri::grid
