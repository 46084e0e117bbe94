/*
 * Serves a grid's cells straight from the data source's open dataset. Each grid column is resolved
 * to a dataset field index, kept in m_fields alongside m_columns and m_formats, and every read
 * goes through openDataset(), so a closed dataset yields no rows and empty cells. Opening, closing
 * or replacing the dataset resets the model and resolves the fields again, while one changed row
 * only repaints that row. Text comes from a per-column display format cached by its pattern;
 * tick-box columns show a check state instead and write 1 or 0 back through setData().
 */
#include "grid/GridModel.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "ui/Application.h"

#include <cmath>

namespace kobri::grid
{

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::setDataSource(db::DataSource* source)
{
    // Drops every connection from the old source to this model, so a source that is swapped out no
    // longer resets or repaints it.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        // Each of these changes can alter which fields exist, so all of them reset and resolve the
        // fields again rather than just repaint.
        ui::bind(source, &db::DataSource::opened, this, [this] { reset(); });
        ui::bind(source, &db::DataSource::closed, this, [this] { reset(); });
        ui::bind(source, &db::DataSource::datasetChanged, this, [this] { reset(); });
        ui::bind(source, &db::DataSource::rowChanged, this, [this](int row) {
            // A row outside the current records, or a grid with no columns, would give invalid
            // indexes, so such announcements are ignored.
            if (row >= 0 && row < rowCount() && columnCount() > 0)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }
    // Runs also when source is null, leaving every column unresolved (-1) and no rows.
    reset();
}

const db::Query* GridModel::openDataset() const
{
    const db::Query* q = m_source ? m_source->dataset() : nullptr;
    // A dataset that exists but is not active counts as closed, so rows, fields and types all read
    // as empty.
    return q && q->isActive() ? q : nullptr;
}

void GridModel::reset()
{
    beginResetModel();
    resolveFields();
    endResetModel();
}

void GridModel::resolveFields()
{
    const db::Query* q = openDataset();
    // m_fields keeps one entry per column; with no open dataset every entry stays -1.
    m_fields.assign(m_columns.size(), -1);
    for (size_t i = 0; q && i < m_columns.size(); ++i)
        m_fields[i] = q->fieldIndex(m_columns[i].fieldName);
}

int GridModel::addColumn(const GridColumn& column)
{
    const int index = int(m_columns.size());
    beginInsertColumns({}, index, index);
    m_columns.push_back(column);
    // The three parallel vectors grow together; the new cache entry starts with an empty pattern
    // and is filled on the first displayFormat() call.
    m_formats.emplace_back();
    const db::Query* q = openDataset();
    m_fields.push_back(q ? q->fieldIndex(column.fieldName) : -1);
    endInsertColumns();
    return index;
}

void GridModel::setColumnCaption(int index, const QString& caption)
{
    m_columns[size_t(index)].caption = caption;
    emit headerDataChanged(Qt::Horizontal, index, index);
}

void GridModel::setColumnDisplayFormat(int index, const QString& format)
{
    // The cached format is left alone here: displayFormat() sees the changed pattern and rebuilds
    // it on the next read.
    m_columns[size_t(index)].displayFormat = format;
    if (rowCount() > 0)
        emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
}

int GridModel::fieldOf(int column) const
{
    return column >= 0 && size_t(column) < m_fields.size() ? m_fields[size_t(column)] : -1;
}

db::FieldType GridModel::fieldType(int column) const
{
    const db::Query* q = openDataset();
    const int field = fieldOf(column);
    return q && field >= 0 ? q->columns()[size_t(field)].type : db::FieldType::Unknown;
}

const format::DisplayFormat& GridModel::displayFormat(int column) const
{
    const GridColumn& c = m_columns[size_t(column)];
    const db::Query* q = openDataset();
    // The column's own pattern wins; the field's applies only when the own one is empty and a
    // dataset is open, so a closed dataset with no own pattern gives an empty pattern.
    const QString pattern = !c.displayFormat.isEmpty() || !q ? c.displayFormat : q->displayFormat(c.fieldName);
    // A DisplayFormat is rebuilt only when the pattern text differs from the one cached; the
    // returned reference points into m_formats and stays valid until addColumn grows that vector.
    CachedFormat& cached = m_formats[size_t(column)];
    if (cached.pattern != pattern)
        cached = {pattern, format::DisplayFormat(pattern)};
    return cached.format;
}

QVariant GridModel::rawValue(int row, int column) const
{
    const db::Query* q = openDataset();
    const int field = fieldOf(column);
    if (!q || field < 0 || row < 0 || row >= q->recordCount())
        return {};
    return q->cell(row, field);
}

QString GridModel::displayText(int row, int column) const
{
    return displayFormat(column).formatValue(rawValue(row, column), fieldType(column));
}

QString GridModel::longestDateText(int column) const
{
    // 86399/86400 of a day is one second short of midnight, so this value formats with its time;
    // its floor is the same date with no time part.
    constexpr double lastSecondOfADay = 36887 + 86399 / 86400.0; // 27/12/2000 23:59:59
    const db::Query* q = openDataset();
    const int field = fieldOf(column);
    bool anyTime = false;
    // The scan stops at the first value with a fractional part, i.e. a time of day: 36887.5 stops
    // it, whole numbers like 36887.0 never do.
    for (int row = 0; q && field >= 0 && row < q->recordCount() && !anyTime; ++row) {
        const double value = q->result().number(row, field);
        anyTime = value != std::floor(value);
    }
    return displayFormat(column).formatDate(anyTime ? lastSecondOfADay : std::floor(lastSecondOfADay));
}

bool GridModel::isChecked(const QVariant& value) const
{
    // Only a value whose trimmed text is exactly "1" counts as ticked; "0", "2", blanks and nulls
    // are all unticked.
    return !value.isNull() && value.toString().trimmed() == QLatin1String("1");
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    const db::Query* q = openDataset();
    return parent.isValid() || !q ? 0 : q->recordCount();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& c = m_columns[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        // A tick-box column shows no text, only its check state.
        return c.checkBox ? QVariant() : QVariant(displayText(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (!c.checkBox)
            return {};
        return isChecked(rawValue(index.row(), index.column())) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        const db::FieldType type = fieldType(index.column());
        const bool number = type == db::FieldType::Integer || type == db::FieldType::Float;
        // A closed dataset gives FieldType::Unknown, so every cell is left-aligned then.
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case RawValueRole:
        return rawValue(index.row(), index.column());
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const db::Query* q = openDataset();
    const int field = index.isValid() ? fieldOf(index.column()) : -1;
    // Only tick-box columns bound to a field of an open dataset accept a write, and only through
    // the check-state role.
    if (role != Qt::CheckStateRole || !q || field < 0 || !m_columns[size_t(index.column())].checkBox)
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    QVariant stored;
    // The stored 1 or 0 takes the field's own type: 1.0 for floats, "1" for texts, an integer
    // otherwise.
    switch (fieldType(index.column())) {
    case db::FieldType::Float:
        stored = checked ? 1.0 : 0.0;
        break;
    case db::FieldType::Text:
        stored = checked ? QStringLiteral("1") : QStringLiteral("0");
        break;
    default:
        stored = qlonglong(checked ? 1 : 0);
        break;
    }
    // The dataset announces the change, which refreshes the row.
    m_source->dataset()->setCell(index.row(), field, stored);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // No cell is editable as text; a tick-box column is only checkable.
    if (m_columns[size_t(index.column())].checkBox)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections past the last column fall back to the base class's numbering.
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& c = m_columns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return c.caption;
    case Qt::TextAlignmentRole:
        return int(c.headerAlignment);
    case BandRole:
        return c.band;
    case FilterableRole:
        // Tick-box columns offer no filter.
        return !c.checkBox;
    default:
        return {};
    }
}

} // namespace kobri::grid
