/*
 * Puts a read-only QTableView over a DataGridModel and keeps the view's current row and the
 * dataset's current record in step both ways. The dataset's currentRowChanged moves the view
 * through followDataset, and a move in the view sets recNo in currentChanged. m_following marks
 * the first direction, so a move that came from the dataset is not written back into it. Each
 * model reset reapplies column widths and visibility, then follows the current record again. Rows
 * are selected whole, and with multi-selection the selected row numbers are the bookmarks.
 */
#include "ui/controls/DataGrid.h"

#include "db/DataSource.h"
#include "ui/Application.h"
#include "ui/controls/DataGridModel.h"

#include <QHeaderView>
#include <algorithm>

namespace kobri::ui
{

namespace
{
// Minimum width, in pixels, of the vertical header, which holds only the current-record mark.
constexpr int IndicatorWidth = 14;
/// Contents wider than this many average characters of the grid's font are cut in a fitted column.
constexpr int MaxFittedCharacters = 50;
} // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), m_model(new DataGridModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);

    QHeaderView* titles = horizontalHeader();
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    titles->setSectionsClickable(true);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setHighlightSections(false);
    titles->setMouseTracking(true);
    bind(titles, &QHeaderView::sectionClicked, this, [this](int column) { emit titleClicked(column); });

    QHeaderView* indicator = verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are one line tall: the font's height plus 4 pixels, e.g. 16 + 4 = 20.
    indicator->setDefaultSectionSize(fontMetrics().height() + 4);
    indicator->setMinimumWidth(IndicatorWidth);
    indicator->setDefaultAlignment(Qt::AlignCenter);

    // Widths and hidden flags belong to the view, so they are set again from the column list after
    // every model reset.
    bind(m_model, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); });
}

void DataGrid::setDataSource(db::DataSource* source)
{
    // Removes only the old source's connections to this grid; the model manages its own
    // connections.
    if (dataSource())
        disconnect(dataSource(), nullptr, this, nullptr);
    if (source)
        bind(source, &db::DataSource::currentRowChanged, this, [this](int row) { followDataset(row); });
    // The model resets here, which in turn runs applyColumns against the new source.
    m_model->setDataSource(source);
}

db::DataSource* DataGrid::dataSource() const
{
    return m_model->dataSource();
}

db::Query* DataGrid::dataset() const
{
    return dataSource() ? dataSource()->dataset() : nullptr;
}

void DataGrid::setColumns(const QList<DataGridColumn>& columns)
{
    m_model->setColumns(columns);
}

const QList<DataGridColumn>& DataGrid::columns() const
{
    return m_model->columns();
}

QString DataGrid::fieldName(int column) const
{
    // e.g. column -1, or column columns().size(), both give an empty string.
    return column >= 0 && column < columns().size() ? columns()[column].fieldName : QString();
}

void DataGrid::setSelectedIndex(int column)
{
    m_selectedIndex = column;
    // Moves only the current cell to the new column on the current row and leaves the selection as
    // it is. With no current row, only the stored index changes, and the next followDataset uses
    // it.
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    if (row >= 0)
        selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
}

void DataGrid::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<db::Query::Bookmark> DataGrid::selectedBookmarks() const
{
    // Rows are selected whole, so the ranges give the rows directly (selectedRows() checks every cell).
    QList<db::Query::Bookmark> bookmarks;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            bookmarks.append(row);
    }
    // Overlapping ranges can list a row twice, so the list is sorted and duplicates are removed.
    // Each bookmark is the row number itself.
    std::sort(bookmarks.begin(), bookmarks.end());
    bookmarks.erase(std::unique(bookmarks.begin(), bookmarks.end()), bookmarks.end());
    return bookmarks;
}

void DataGrid::selectBookmarks(QList<db::Query::Bookmark> bookmarks)
{
    // With single selection this returns at once and selects nothing.
    if (!multiSelect())
        return;
    // Consecutive records go in as one range: each range of a selection is checked against all the others
    // whenever it changes, so a row at a time grows with the square of the rows.
    std::sort(bookmarks.begin(), bookmarks.end());
    QItemSelection selection;
    const int last = m_model->rowCount() - 1;
    for (qsizetype i = 0; i < bookmarks.size(); ++i) {
        const db::Query::Bookmark first = bookmarks[i];
        // Merges runs of consecutive or repeated bookmarks: [2,3,3,4,7] gives the ranges 2–4 and
        // 7–7.
        while (i + 1 < bookmarks.size() && bookmarks[i + 1] <= bookmarks[i] + 1)
            ++i;
        // Each range is clipped to existing rows. A range wholly outside them, e.g. 10–12 with 5
        // rows (last 4), gives top 10 > bottom 4 and is skipped.
        const int top = std::max(first, 0);
        const int bottom = std::min(bookmarks[i], last);
        if (top <= bottom)
            selection.select(m_model->index(top, 0), m_model->index(bottom, 0));
    }
    // Select adds to the current selection and never replaces it; Rows widens each column-0 range
    // to whole rows.
    selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    guarded([&] {
        if (!current.isValid())
            return;
        m_selectedIndex = current.column();
        db::Query* q = m_model->activeDataset();
        // A move made by followDataset is not written back, and the recNo check skips the write
        // when the dataset is already on that record.
        if (q && !m_following && q->recNo() != current.row())
            q->setRecNo(current.row());
    });
}

void DataGrid::applyColumns()
{
    const QList<DataGridColumn>& shown = columns();
    for (int i = 0; i < shown.size(); ++i) {
        // Declared widths are applied as given; FitToContents measures the rows the model holds at
        // this moment.
        if (shown[i].width == DataGridColumn::FitToContents)
            fitColumn(i);
        else
            setColumnWidth(i, shown[i].width);
        setColumnHidden(i, !shown[i].visible);
    }
    // Without an open dataset there is no record to follow.
    if (const db::Query* q = m_model->activeDataset())
        followDataset(q->recNo());
}

void DataGrid::fitColumn(int column)
{
    const int title = horizontalHeader()->sectionSizeHint(column);
    // Caps the contents width: e.g. 50 × an average width of 7 = 350 pixels. A longer value is
    // cut, while a wider title still wins.
    const int contents = std::min(sizeHintForColumn(column), MaxFittedCharacters * fontMetrics().averageCharWidth());
    setColumnWidth(column, std::max(title, contents));
}

void DataGrid::followDataset(int row)
{
    // Ignores rows outside the model, including -1 for no record, and grids with no columns.
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    // Keeps the selected column, clamped to the columns now present: e.g. index 5 with 3 columns
    // lands on column 2.
    const int column = std::clamp(m_selectedIndex, 0, m_model->columnCount() - 1);
    const QModelIndex target = m_model->index(row, column);
    if (target == currentIndex())
        return;
    m_following = true;
    // In multi-selection the current row moves without touching the user's selection; otherwise
    // that row becomes the only one selected.
    const auto flags =
        multiSelect() ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(target, flags);
    m_following = false;
    scrollTo(target);
}

} // namespace kobri::ui
