#pragma once

#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "format/DisplayFormat.h"
#include "grid/GridColumn.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

namespace kobri::grid
{

/**
 * @brief Table model of a grid: one row per record of the data source's dataset, one column per grid column.
 *
 * Cells are read on demand from the dataset and written with the column's display format (or the field's);
 * numbers are right-aligned. Tick-box columns are checkable and write 1 or 0 into the client-side dataset.
 */
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    /// Raw dataset value of a cell (for sorting); in headerData(): band index of a column, whether it offers a
    /// filter, and (answered by the view's proxy) whether a filter on it is in force.
    enum Role { RawValueRole = Qt::UserRole + 1, BandRole, FilterableRole, FilteredRole };

    explicit GridModel(QObject* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return m_source; }
    /// The dataset when it is open, else nullptr.
    const db::Query* openDataset() const;

    int addColumn(const GridColumn& column);
    const GridColumn& column(int index) const { return m_columns[size_t(index)]; }
    const std::vector<GridColumn>& columns() const { return m_columns; }
    void setColumnCaption(int index, const QString& caption);
    void setColumnDisplayFormat(int index, const QString& format);

    /// Dataset field of a column, -1 when the dataset is closed or has no such field.
    int fieldOf(int column) const;
    std::vector<int> columnFields() const { return m_fields; }
    db::FieldType fieldType(int column) const;
    /// The display format in force for a column: its own, else the field's.
    const format::DisplayFormat& displayFormat(int column) const;
    QString displayText(int row, int column) const;
    /// The longest text a date column shows over the dataset: a date with its time of day when any of the
    /// column's values has one (the field's own format shows the time only then).
    QString longestDateText(int column) const;
    /// The raw value of a cell; a null variant when the cell does not exist.
    QVariant rawValue(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void reset();
    void resolveFields();
    bool isChecked(const QVariant& value) const;

    struct CachedFormat {
        QString pattern;
        format::DisplayFormat format;
    };

    QPointer<db::DataSource> m_source;
    std::vector<GridColumn> m_columns;
    std::vector<int> m_fields;
    mutable std::vector<CachedFormat> m_formats;
};

} // namespace kobri::grid
