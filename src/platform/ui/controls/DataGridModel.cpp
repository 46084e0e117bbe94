/*
 * Presents a data source's open dataset as a flat table: rows are records, and columns are the
 * declared ones or, when none are declared, one fitted column per dataset field. Opening, closing
 * or replacing the dataset, and setting columns, each reset the model and bind every column to a
 * field index again. A row edit emits dataChanged for that row only. A move of the current record
 * only updates the row the vertical header marks. Display formats are cached per column binding
 * and checked against the dataset on every cell read.
 */
#include "ui/controls/DataGridModel.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "ui/Application.h"

namespace kobri::ui
{

namespace
{
constexpr QChar IndicatorMark(0x25B6);

bool isNumeric(db::FieldType type)
{
    // Integer and Float cells align right; every other type aligns left.
    return type == db::FieldType::Integer || type == db::FieldType::Float;
}
} // namespace

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataGridModel::setDataSource(db::DataSource* source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        bind(source, &db::DataSource::datasetChanged, this, [this] { rebuild(); });
        bind(source, &db::DataSource::opened, this, [this] { rebuild(); });
        bind(source, &db::DataSource::closed, this, [this] { rebuild(); });
        bind(source, &db::DataSource::currentRowChanged, this, [this](int row) { currentRowMoved(row); });
        bind(source, &db::DataSource::rowChanged, this, [this](int row) { rowDataChanged(row); });
    }
    rebuild();
}

db::Query* DataGridModel::activeDataset() const
{
    db::Query* q = m_source ? m_source->dataset() : nullptr;
    return q && q->isActive() ? q : nullptr;
}

void DataGridModel::setColumns(const QList<DataGridColumn>& columns)
{
    m_declared = columns;
    rebuild();
}

void DataGridModel::rebuild()
{
    beginResetModel();
    bindColumns();
    const db::Query* q = activeDataset();
    // Taken inside the reset so the header mark matches the new dataset's current record, or -1
    // when the dataset is closed.
    m_indicatorRow = q ? q->recNo() : -1;
    endResetModel();
}

void DataGridModel::bindColumns()
{
    const db::Query* q = activeDataset();
    m_columns = m_declared;
    // Columns are generated only when none are declared and a dataset is open. With no declaration
    // and a closed dataset, the grid has no columns.
    if (m_columns.isEmpty() && q) {
        for (const db::ColumnInfo& info : q->columns())
            m_columns.append(DataGridColumn{info.name, info.name, DataGridColumn::FitToContents});
    }
    m_bindings.clear();
    for (const DataGridColumn& column : m_columns) {
        Binding binding;
        // A field name the dataset lacks, or no open dataset, leaves field at -1, and that column
        // shows empty cells.
        if (q)
            binding.field = q->fieldIndex(column.fieldName);
        // There is one binding per column, in column order, because data() indexes m_bindings by
        // column.
        m_bindings.push_back(binding);
    }
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    const db::Query* q = activeDataset();
    return parent.isValid() || !q ? 0 : q->recordCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    const db::Query* q = activeDataset();
    // Reads past the dataset's record count return an empty value.
    if (!q || !index.isValid() || index.row() >= q->recordCount())
        return {};
    Binding& binding = m_bindings[size_t(index.column())];
    if (binding.field < 0)
        return {};
    const db::ColumnInfo& info = q->columns()[size_t(binding.field)];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (isNumeric(info.type) ? Qt::AlignRight : Qt::AlignLeft));
    if (role != Qt::DisplayRole)
        return {};
    // screens set display formats after opening, so the format is looked up at every read
    const QString pattern = q->displayFormat(m_columns[index.column()].fieldName);
    // The parsed format is kept in the mutable binding and parsed again only when the pattern text
    // changes.
    if (pattern != binding.format.pattern())
        binding.format = format::DisplayFormat(pattern);
    if (!binding.format.isEmpty())
        return binding.format.formatValue(q->cell(index.row(), binding.field), info.type);
    return q->fieldAt(index.row(), binding.field).asString();
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section == m_indicatorRow ? QString(IndicatorMark) : QString();
    if (section < 0 || section >= m_columns.size())
        return {};
    const DataGridColumn& column = m_columns[section];
    // An empty caption falls back to the field name.
    return column.caption.isEmpty() ? column.fieldName : column.caption;
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void DataGridModel::currentRowMoved(int row)
{
    // Not announced as header data: that would make the grid lay all its rows out again on every move, once per
    // record when a loop walks the dataset. The grid's header repaints the rows its current index leaves and
    // enters, and the grid follows the dataset.
    m_indicatorRow = row;
}

void DataGridModel::rowDataChanged(int row)
{
    // Rows outside the table, and grids with no columns, send nothing.
    if (row >= 0 && row < rowCount() && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

} // namespace kobri::ui
