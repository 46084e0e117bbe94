#pragma once

#include "grid/CellDraw.h"
#include "grid/FooterSummary.h"
#include "grid/GridColumn.h"
#include "grid/GridExportLayout.h"
#include "grid/GridStyleSheet.h"
#include "grid/filter/GridFilter.h"

#include <QWidget>
#include <functional>
#include <vector>

class QScrollBar;
class QTableView;

namespace kobri::db
{
class DataSource;
class Query;
} // namespace kobri::db

namespace kobri::grid
{

class BandedHeaderView;
class GridCellDelegate;
class GridFilterBar;
class GridFooterBar;
class GridModel;
class GridSortProxy;
class GridTableView;

/**
 * @brief A read-only grid over a data source: bands over column headers, rows read on demand from the
 * dataset, a footer row with summaries, styles from a style sheet.
 *
 * Whole rows are selected; the selected row follows the dataset's current row and moves it. A click on a
 * column header sorts by that column (again: the other way round) without reordering the dataset; the
 * header's context menu sorts, clears the sort, fits widths and shows or hides the columns offered for
 * customisation. The filter button of a column header (or Alt+Down in the rows, for the current column) drops
 * down the values the column shows in the rows the other columns' filters let through, or asks for a custom
 * condition; the bar under the grid shows the filter in words and clears it. The filter, client-side only,
 * narrows the rows shown, the footer summaries and the export, and combines with the sort. Without bands it is
 * a plain table view. Rows are identified by their dataset row index.
 */
class BandedTableView : public QWidget
{
    Q_OBJECT
public:
    explicit BandedTableView(QWidget* parent = nullptr);
    ~BandedTableView() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    /// The dataset when it is open, else nullptr.
    const db::Query* openDataset() const;

    /// Adds a band; @returns its index for GridColumn::band.
    int addBand(const QString& caption);
    QStringList bandCaptions() const;
    /// Hiding the bands gives a plain table view.
    void setBandsVisible(bool visible);
    bool bandsVisible() const;

    /// Adds a column at the end; @returns its index.
    int addColumn(const GridColumn& column);
    int columnCount() const;
    const GridColumn& column(int index) const;
    /// Index of the column of that component name, -1 when none.
    int columnIndex(const QString& name) const;
    void setColumnCaption(int index, const QString& caption);
    void setColumnDisplayFormat(int index, const QString& format);
    /// Sets the width in pixels, never below the column's minimum width.
    void setColumnWidth(int index, int width);
    int columnWidth(int index) const;
    void setColumnVisible(int index, bool visible);
    bool isColumnVisible(int index) const;
    /// Visible columns in the order the header shows them.
    std::vector<int> visibleColumns() const;

    void setFooterVisible(bool visible);
    bool footerVisible() const;
    /// The footer summary of a column as shown, and its value (null without summary or rows).
    QString footerText(int column) const;
    QVariant footerValue(int column) const;

    void setStyles(const GridStyleSheet& styles);
    const GridStyleSheet& styles() const { return m_styles; }
    /// A hook called for every cell before it is drawn.
    void setCustomDrawCell(CustomDrawCell hook);

    /// Shows only the rows that pass the filter (see rowsPassing); an empty filter shows every row. When the
    /// current row is filtered out, the first row shown becomes the current one.
    void setFilter(GridFilter filter);
    const GridFilter& filter() const;
    /// The filter in words, as the bar under the grid shows it; empty without filter.
    QString filterText() const;

    /// The number of rows shown.
    int rowCount() const;
    /// Dataset rows shown, in the order shown (those that pass the filter, sorted).
    std::vector<int> rowOrder() const;
    /// Display text of a cell of a dataset row.
    QString displayText(int row, int column) const;
    /// The dataset row shown selected, -1 when none.
    int currentRow() const;

    /// Sorts the rows by a column; -1 restores the dataset's order.
    void sortByColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;

    /// Everything an export writes, as the grid shows it now.
    GridExportLayout exportLayout() const;

    /// Adds an entry at the end of the header's context menu.
    void addHeaderMenuEntry(const QString& text, std::function<void()> action);

    QTableView* tableView() const;
    BandedHeaderView* header() const { return m_header; }

signals:
    /// A row was double-clicked (dataset row).
    void doubleClicked(int row);
    /// The selected row changed (dataset row, -1 for none).
    void currentRowChanged(int row);

private:
    void connectSignals();
    void refreshSummary();
    void onDatasetRowChanged(int row);
    void onViewRowChanged(const QModelIndex& current);
    void onHeaderClicked(int column);
    void showHeaderMenu(const QPoint& pos);
    void syncScrollBar();
    void onRowsReset();
    void fitDateColumn(int column);
    /// Drops down the list of a column's filter under its header button.
    void openFilter(int column);
    void openFilterOfCurrentColumn();
    /// The rows that pass the filters of the other columns: those whose values a column's filter offers.
    std::vector<bool> rowsOfOtherFilters(int column) const;
    void askCustomFilter(int column);
    void setColumnFilter(int column, const std::optional<ColumnFilter>& filter);
    /// Brings the row of an index into sight without scrolling sideways.
    void scrollToRow(const QModelIndex& index);
    /// Keeps the current row among those shown: the first row shown when it was filtered out.
    void showCurrentRow();
    /// Writes the filter in words in the bar under the grid.
    void describeFilter();

    GridModel* m_model;
    GridSortProxy* m_proxy;
    GridTableView* m_table;
    BandedHeaderView* m_header;
    GridCellDelegate* m_delegate;
    GridFooterBar* m_footer;
    QScrollBar* m_hscroll;
    GridFilterBar* m_filterBar;
    FooterSummary m_summary;
    GridStyleSheet m_styles;
    QStringList m_bands;
    std::vector<std::pair<QString, std::function<void()>>> m_headerMenuEntries;
    bool m_syncing = false;
};

} // namespace kobri::grid
