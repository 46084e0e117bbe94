#pragma once

#include "format/DisplayFormat.h"
#include "ui/controls/DataGridColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <vector>

namespace kobri::db
{
class DataSource;
class Query;
} // namespace kobri::db

namespace kobri::ui
{

/**
 * @brief Read-only table model over the dataset of a data source: one row per record, one column per grid
 * column (or per field when no columns are declared), cells as the field's display text. The vertical
 * header marks the current record.
 */
class DataGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataGridModel(QObject* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return m_source; }
    /// The dataset of the data source while it is open, otherwise nullptr.
    db::Query* activeDataset() const;

    /// Declares the columns; an empty list shows every field of the dataset.
    void setColumns(const QList<DataGridColumn>& columns);
    /// The columns shown: the declared ones, or one per field of the open dataset.
    const QList<DataGridColumn>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Binding {
        int field = -1;
        format::DisplayFormat format;
    };

    void rebuild();
    void bindColumns();
    void currentRowMoved(int row);
    void rowDataChanged(int row);

    QPointer<db::DataSource> m_source;
    QList<DataGridColumn> m_declared;
    QList<DataGridColumn> m_columns;
    mutable std::vector<Binding> m_bindings;
    int m_indicatorRow = -1;
};

} // namespace kobri::ui
