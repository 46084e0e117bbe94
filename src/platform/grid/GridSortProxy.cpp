/*
 * Maps the grid model's dataset rows to the rows shown through two vectors: m_viewToSource lists
 * the dataset rows shown in order, and m_sourceToView gives each dataset row its view row or -1.
 * computeOrder() rebuilds both from the sort column and the filter; a new filter goes through
 * refilter() as a model reset, a new sort through reorder() as a layout change that carries
 * persistent indexes across. The source's resets, column insertions, header changes and data
 * changes are relayed, and edits in a filtered or sorted column trigger the matching
 * recomputation.
 */
#include "grid/GridSortProxy.h"

#include "grid/GridModel.h"
#include "grid/SortKeys.h"
#include "grid/filter/RowFilter.h"

#include <QCollator>
#include <numeric>

namespace kobri::grid {

namespace {

// Collates with the default locale, ignoring letter case.
QCollator caseInsensitiveCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

GridSortProxy::GridSortProxy(GridModel* source, QObject* parent) : QAbstractProxyModel(parent), m_grid(source)
{
    // The source is set and connected before the first order is computed, which reads its dataset
    // and row count.
    setSourceModel(source);
    connectSource();
    computeOrder();
}

void GridSortProxy::connectSource()
{
    connect(m_grid, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    // The order is recomputed between the source's begin and end of reset, so views see the new
    // rows when the reset ends.
    connect(m_grid, &QAbstractItemModel::modelReset, this, [this] {
        computeOrder();
        endResetModel();
    });
    connect(m_grid, &QAbstractItemModel::columnsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertColumns({}, first, last); });
    connect(m_grid, &QAbstractItemModel::columnsInserted, this, [this] { endInsertColumns(); });
    connect(m_grid, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    connect(m_grid, &QAbstractItemModel::dataChanged, this, &GridSortProxy::onDataChanged);
}

void GridSortProxy::computeOrder()
{
    const db::Query* dataset = m_grid->openDataset();
    const int field = m_grid->fieldOf(m_sortColumn);
    if (dataset && field >= 0) {
        m_viewToSource = sortedRows(dataset->result(), field, m_grid->fieldType(m_sortColumn), m_sortOrder,
                                    caseInsensitiveCollator());
    } else {
        m_viewToSource.resize(size_t(m_grid->rowCount()));
        std::iota(m_viewToSource.begin(), m_viewToSource.end(), 0);
    }
    // Sized before filtering, so rows that fail the filter keep -1. Example: order [4,2,0,3,1]
    // with rows 2 and 3 failing gives shown rows [4,0,1] and m_sourceToView [1,2,-1,-1,0].
    m_sourceToView.assign(m_viewToSource.size(), -1);
    if (!m_filter.empty()) {
        const std::vector<bool> passing = rowsPassing(*m_grid, m_filter);
        std::erase_if(m_viewToSource, [&](int row) { return !passing[size_t(row)]; });
    }
    for (size_t view = 0; view < m_viewToSource.size(); ++view)
        m_sourceToView[size_t(m_viewToSource[view])] = int(view);
}

void GridSortProxy::reorder()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes are mapped to dataset rows under the old order, then back under the new
    // one; a row no longer shown maps to an invalid index.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList sources;
    sources.reserve(before.size());
    for (const QModelIndex& index : before)
        sources.append(mapToSource(index));
    computeOrder();
    QModelIndexList after;
    after.reserve(sources.size());
    for (const QModelIndex& source : sources)
        after.append(mapFromSource(source));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridSortProxy::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    reorder();
}

void GridSortProxy::setFilter(GridFilter filter)
{
    m_filter = std::move(filter);
    refilter();
}

void GridSortProxy::refilter()
{
    // A reset, not a layout change, because the filter can change how many rows show.
    beginResetModel();
    computeOrder();
    endResetModel();
}

bool GridSortProxy::filters(int firstColumn, int lastColumn) const
{
    // The filter is keyed by column in ascending order, so the first key not below firstColumn
    // decides. Example: keys {1,5} and columns 2–4 give 5, beyond 4, so no filter applies.
    const auto first = m_filter.lower_bound(firstColumn);
    return first != m_filter.end() && first->first <= lastColumn;
}

void GridSortProxy::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (filters(topLeft.column(), bottomRight.column())) {
        refilter(); // the edited rows may now pass the filter or fail it
        return;
    }
    // An edit in the sort column may move the edited rows.
    if (m_sortColumn >= topLeft.column() && m_sortColumn <= bottomRight.column())
        reorder();
    const QModelIndex first = mapFromSource(topLeft);
    // Several source rows may lie anywhere in the view, so the whole height of those columns is
    // announced; a single row that is filtered out announces nothing.
    if (topLeft.row() != bottomRight.row() && rowCount() > 0)
        emit dataChanged(index(0, topLeft.column()), index(rowCount() - 1, bottomRight.column()), roles);
    else if (topLeft.row() == bottomRight.row() && first.isValid())
        emit dataChanged(first, mapFromSource(bottomRight), roles);
}

int GridSortProxy::sourceRow(int viewRow) const
{
    return viewRow >= 0 && size_t(viewRow) < m_viewToSource.size() ? m_viewToSource[size_t(viewRow)] : -1;
}

int GridSortProxy::viewRow(int sourceRow) const
{
    return sourceRow >= 0 && size_t(sourceRow) < m_sourceToView.size() ? m_sourceToView[size_t(sourceRow)] : -1;
}

QModelIndex GridSortProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    // Indexes of another model are refused; a view row out of range gives sourceRow -1 and so an
    // invalid source index.
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    return m_grid->index(sourceRow(proxyIndex.row()), proxyIndex.column());
}

QModelIndex GridSortProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    return index(viewRow(sourceIndex.row()), sourceIndex.column());
}

QModelIndex GridSortProxy::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex bounds the row by the rows shown and the column by the grid's columns.
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex GridSortProxy::parent(const QModelIndex&) const
{
    return {};
}

int GridSortProxy::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_viewToSource.size());
}

int GridSortProxy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid->columnCount();
}

QVariant GridSortProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The proxy answers FilteredRole itself, since only it holds the filter; every other role goes
    // to the grid.
    if (role == GridModel::FilteredRole)
        return orientation == Qt::Horizontal && m_filter.contains(section);
    return m_grid->headerData(section, orientation, role);
}

} // namespace kobri::grid
