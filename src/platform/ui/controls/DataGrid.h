#pragma once

#include "db/Query.h"
#include "ui/controls/DataGridColumn.h"

#include <QTableView>

namespace kobri::db
{
class DataSource;
}

namespace kobri::ui
{

class DataGridModel;

/**
 * @brief The data grid: a read-only list of the records of a data source's dataset.
 *
 * Bold titles, an indicator column marking the current record, resizable columns, row and column lines,
 * Tab moving between cells. The current record is the whole row and follows the dataset both ways; the
 * selected column is the cell column the keyboard works on. With multi-selection on, the user selects any
 * set of rows, read back as dataset bookmarks.
 */
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    /// The dataset shown, open or not (nullptr without a data source).
    db::Query* dataset() const;

    /// Declares the columns; an empty list shows every field of the dataset, each column fitted to its title and
    /// its contents (see DataGridColumn::FitToContents) whenever the dataset opens.
    void setColumns(const QList<DataGridColumn>& columns);
    /// The columns shown (the declared ones, or one per field of the open dataset).
    const QList<DataGridColumn>& columns() const;
    /// Field name of a column; empty for an index outside the columns.
    QString fieldName(int column) const;

    /// Index of the selected column.
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int column);

    void setMultiSelect(bool on);
    bool multiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    /// Bookmarks of the selected rows, in dataset order.
    QList<db::Query::Bookmark> selectedBookmarks() const;
    /// Adds the records of the bookmarks to the selection in one change (multi-selection only); bookmarks of
    /// no record are passed over.
    void selectBookmarks(QList<db::Query::Bookmark> bookmarks);

signals:
    /// The title of a column was clicked.
    void titleClicked(int column);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applyColumns();
    /// Sizes the column to its title and to the contents of the rows, measured with the grid's fonts.
    void fitColumn(int column);
    void followDataset(int row);

    DataGridModel* m_model;
    int m_selectedIndex = 0;
    bool m_following = false;
};

} // namespace kobri::ui
