/*
 * Builds a read-only grid from a model over the data source, a sorting and filtering proxy, a
 * table view with the banded header, a cell delegate, a footer, an outer horizontal scroll bar and
 * a filter bar, and wires them together. Data goes from the DataSource into GridModel, then
 * through GridSortProxy to the table, and each public method that takes or returns a row maps
 * between view rows and dataset rows. The selected row and the dataset's current row follow each
 * other in both directions, and m_syncing stops either side from echoing the other back. A filter
 * change goes through setFilter, and the proxy's reset then refreshes the summaries, the filter
 * text and the current row.
 */
#include "grid/BandedTableView.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/BandedHeaderView.h"
#include "grid/GridCellDelegate.h"
#include "grid/GridFooterBar.h"
#include "grid/GridModel.h"
#include "grid/GridSortProxy.h"
#include "grid/GridTableView.h"
#include "grid/Localizer.h"
#include "grid/StyleRepository.h"
#include "grid/filter/ColumnValues.h"
#include "grid/filter/GridFilterBar.h"
#include "grid/filter/GridFilterDialog.h"
#include "grid/filter/GridFilterPopup.h"
#include "grid/filter/RowFilter.h"
#include "ui/Application.h"

#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace kobri::grid
{

// The initialiser list depends on member declaration order: the proxy wraps the model, the header
// is parented to the table, the delegate reads through the proxy, and the footer needs the header
// and reads its texts back through footerText.
BandedTableView::BandedTableView(QWidget* parent)
    : QWidget(parent), m_model(new GridModel(this)), m_proxy(new GridSortProxy(m_model, this)),
      m_table(new GridTableView(this)), m_header(new BandedHeaderView(m_table)),
      m_delegate(new GridCellDelegate(m_proxy, this)),
      m_footer(new GridFooterBar(
          m_header, [this](int column) { return footerText(column); }, this)),
      m_hscroll(new QScrollBar(Qt::Horizontal, this)), m_filterBar(new GridFilterBar(this))
{
    // The header is installed before the model is set, so that QTableView::setModel also hands the
    // proxy to the banded header.
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_proxy);
    m_table->setItemDelegate(m_delegate);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The table's own horizontal bar never shows; m_hscroll mirrors it below the footer.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->verticalHeader()->hide();
    // Row height is fixed here and set from the content font in setStyles.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setWordWrap(false);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    // The indicator stays hidden until sortByColumn is given a real column.
    m_header->setSortIndicatorShown(false);

    // The footer sits between the rows and the horizontal scroll bar, as in the grids users know.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_hscroll);
    layout->addWidget(m_filterBar);
    // Hidden until syncScrollBar finds a range to scroll.
    m_hscroll->hide();

    // Starts with no footer items; addColumn appends one per column, so item indexes match column
    // indexes.
    m_summary.setItems({});
    connectSignals();
    setStyles(*StyleRepository::windowsStandard().styleSheet(QStringLiteral("Default")));
}

BandedTableView::~BandedTableView() = default;

void BandedTableView::connectSignals()
{
    QScrollBar* inner = m_table->horizontalScrollBar();
    // The inner bar's range changes with column widths and viewport size, so the outer bar copies
    // it each time.
    connect(inner, &QScrollBar::rangeChanged, this, [this] { syncScrollBar(); });
    // Values are synced both ways; QScrollBar emits valueChanged only on a real change, so the two
    // connections do not loop.
    connect(inner, &QScrollBar::valueChanged, m_hscroll, &QScrollBar::setValue);
    // The footer is repainted on scroll so it moves with the scrolled columns.
    connect(inner, &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_hscroll, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    // A proxy reset follows a filter change or new data, and onRowsReset redoes everything that
    // depends on the rows shown.
    ui::bind(m_proxy, &QAbstractItemModel::modelReset, this, [this] { onRowsReset(); });
    // Only new data can hold longer dates: filtering resets the rows shown, not the values.
    ui::bind(m_model, &QAbstractItemModel::modelReset, this, [this] {
        for (int c : visibleColumns())
            fitDateColumn(c);
    });
    ui::bind(m_proxy, &QAbstractItemModel::dataChanged, this, [this] { refreshSummary(); });
    ui::bind(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
             [this](const QModelIndex& current, const QModelIndex&) { onViewRowChanged(current); });
    // The proxy row is mapped so the signal carries a dataset row, not a sorted or filtered view
    // row.
    ui::bind(m_table, &QAbstractItemView::doubleClicked, this,
             [this](const QModelIndex& index) { emit doubleClicked(m_proxy->mapToSource(index).row()); });
    ui::bind(m_header, &QHeaderView::sectionClicked, this, [this](int column) { onHeaderClicked(column); });
    ui::bind(m_header, &BandedHeaderView::filterButtonClicked, this, [this](int column) { openFilter(column); });
    // An empty GridFilter removes every column's filter.
    ui::bind(m_filterBar, &GridFilterBar::clearRequested, this, [this] { setFilter({}); });
    // Alt+Down drops down the filter of the current column, as it drops down a list elsewhere.
    auto* filterKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), m_table, nullptr, nullptr, Qt::WidgetShortcut);
    ui::bind(filterKey, &QShortcut::activated, this, [this] { openFilterOfCurrentColumn(); });
    // A size of 0 is a hidden section and is let through. Any other size below the minimum is
    // raised to it: with minWidth 40, a drag to 25 becomes 40, and the re-emitted 40 passes the
    // check.
    ui::bind(m_header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (size > 0 && size < m_model->column(column).minWidth)
            m_header->resizeSection(column, m_model->column(column).minWidth);
    });
    ui::bind(m_header, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { showHeaderMenu(pos); });
    ui::bind(&Localizer::instance(), &Localizer::languageChanged, this, [this] {
        m_table->viewport()->update();
        describeFilter();
    });
}

void BandedTableView::syncScrollBar()
{
    const QScrollBar* inner = m_table->horizontalScrollBar();
    // The page and single steps are copied too, so the outer bar scrolls by the same amounts as
    // the table.
    m_hscroll->setRange(inner->minimum(), inner->maximum());
    m_hscroll->setPageStep(inner->pageStep());
    m_hscroll->setSingleStep(inner->singleStep());
    m_hscroll->setValue(inner->value());
    // With an empty range, e.g. minimum 0 and maximum 0, the bar is hidden.
    m_hscroll->setVisible(inner->maximum() > inner->minimum());
}

void BandedTableView::setDataSource(db::DataSource* source)
{
    // Every connection from the old source to this widget is removed, so the old source's row
    // changes no longer move the selection.
    if (db::DataSource* old = m_model->dataSource())
        disconnect(old, nullptr, this, nullptr);
    m_model->setDataSource(source);
    if (source)
        ui::bind(source, &db::DataSource::currentRowChanged, this, [this](int row) { onDatasetRowChanged(row); });
    // An already open dataset has a current row, which is selected at once instead of waiting for
    // its next change.
    if (const db::Query* q = openDataset())
        onDatasetRowChanged(q->recNo());
}

db::DataSource* BandedTableView::dataSource() const
{
    return m_model->dataSource();
}

const db::Query* BandedTableView::openDataset() const
{
    return m_model->openDataset();
}

int BandedTableView::addBand(const QString& caption)
{
    // The captions are kept here for exportLayout, and the whole list is handed to the header on
    // every addition.
    m_bands << caption;
    m_header->setBandCaptions(m_bands);
    // The first band gets 0, the second 1, and so on.
    return int(m_bands.size()) - 1;
}

QStringList BandedTableView::bandCaptions() const
{
    return m_bands;
}

void BandedTableView::setBandsVisible(bool visible)
{
    m_header->setBandsVisible(visible);
}

bool BandedTableView::bandsVisible() const
{
    return m_header->bandsVisible();
}

int BandedTableView::addColumn(const GridColumn& column)
{
    const int index = m_model->addColumn(column);
    std::vector<FooterItem> items = m_summary.items();
    // The column's footer item is appended at the same index the model gave the column.
    items.push_back(column.footer);
    m_summary.setItems(std::move(items));
    // The width is clamped up front, because the sectionResized handler lets only nonzero sizes
    // through.
    m_header->resizeSection(index, std::max(column.width, column.minWidth));
    m_header->setSectionHidden(index, !column.visible);
    refreshSummary();
    return index;
}

int BandedTableView::columnCount() const
{
    return m_model->columnCount();
}

const GridColumn& BandedTableView::column(int index) const
{
    return m_model->column(index);
}

int BandedTableView::columnIndex(const QString& name) const
{
    const auto& columns = m_model->columns();
    // The match ignores case, and the first match wins.
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void BandedTableView::setColumnCaption(int index, const QString& caption)
{
    m_model->setColumnCaption(index, caption);
}

void BandedTableView::setColumnDisplayFormat(int index, const QString& format)
{
    m_model->setColumnDisplayFormat(index, format);
}

void BandedTableView::setColumnWidth(int index, int width)
{
    m_header->resizeSection(index, std::max(width, m_model->column(index).minWidth));
}

int BandedTableView::columnWidth(int index) const
{
    return m_header->sectionSize(index);
}

void BandedTableView::setColumnVisible(int index, bool visible)
{
    // Once shown again, the header restores the section's size; a section that comes back with no
    // width gets the column's configured width, at least its minimum.
    m_header->setSectionHidden(index, !visible);
    if (visible && m_header->sectionSize(index) == 0)
        m_header->resizeSection(index, std::max(m_model->column(index).width, m_model->column(index).minWidth));
    // Date columns are fitted on showing, because the model-reset fitting skips hidden columns.
    if (visible)
        fitDateColumn(index);
    m_footer->update();
}

// Widths are given in pixels for the font the screens were drawn with; in the grid's own font and resolution a
// date column is widened where needed, so that no date loses its year or its time.
void BandedTableView::fitDateColumn(int column)
{
    // Only DateTime columns are fitted; the check uses the longest text the model reports for the
    // column.
    if (m_model->fieldType(column) != db::FieldType::DateTime)
        return;
    QStyleOptionViewItem longest;
    longest.initFrom(m_table);
    longest.font = m_table->font();
    longest.text = m_model->longestDateText(column);
    longest.features = QStyleOptionViewItem::HasDisplay;
    // A shown grid line takes a pixel of the section, so it is added to the width the style
    // reports.
    const int gridLine = m_table->showGrid() ? 1 : 0;
    const int needed =
        m_table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &longest, QSize(), m_table).width() + gridLine;
    // The column is only widened, never narrowed below a width set by hand.
    if (m_header->sectionSize(column) < needed)
        m_header->resizeSection(column, needed);
}

bool BandedTableView::isColumnVisible(int index) const
{
    return !m_header->isSectionHidden(index);
}

std::vector<int> BandedTableView::visibleColumns() const
{
    std::vector<int> columns;
    // The walk follows visual order, so a moved column is listed where the header shows it, and
    // logical indexes are returned.
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(logical))
            columns.push_back(logical);
    }
    return columns;
}

void BandedTableView::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

bool BandedTableView::footerVisible() const
{
    return !m_footer->isHidden();
}

QString BandedTableView::footerText(int column) const
{
    return m_summary.text(column);
}

QVariant BandedTableView::footerValue(int column) const
{
    return m_summary.value(column);
}

void BandedTableView::refreshSummary()
{
    // Without a filter, nullptr asks for a summary over every dataset row; with one, only the rows
    // the proxy shows count. Sorting does not change summaries.
    const bool filtered = !m_proxy->filter().empty();
    m_summary.compute(openDataset(), m_model->columnFields(), filtered ? &m_proxy->shownRows() : nullptr);
    m_footer->update();
}

void BandedTableView::onRowsReset()
{
    // The order matters: summaries and text first, then showCurrentRow, which may move the dataset
    // to another row.
    refreshSummary();
    describeFilter();
    showCurrentRow();
}

void BandedTableView::setFilter(GridFilter filter)
{
    // The user filters the columns in sight: they stay in sight.
    const int columnsInSight = m_table->horizontalScrollBar()->value();
    m_proxy->setFilter(std::move(filter));
    m_table->horizontalScrollBar()->setValue(columnsInSight);
    // The header is repainted so filter buttons show whether their column is filtered.
    m_header->viewport()->update();
}

void BandedTableView::scrollToRow(const QModelIndex& index)
{
    // The row comes into sight; the columns in sight stay, whichever column the index names.
    const int columnsInSight = m_table->horizontalScrollBar()->value();
    // scrollTo would also scroll sideways to the index's column, so the previous horizontal
    // position is put back.
    m_table->scrollTo(index);
    m_table->horizontalScrollBar()->setValue(columnsInSight);
}

const GridFilter& BandedTableView::filter() const
{
    return m_proxy->filter();
}

QString BandedTableView::filterText() const
{
    return m_filterBar->description();
}

void BandedTableView::describeFilter()
{
    // Values are written by their column's type, which only an open dataset tells: a closed one keeps the words.
    if (openDataset() || m_proxy->filter().empty())
        m_filterBar->setDescription(grid::describeFilter(m_proxy->filter(), *m_model));
}

void BandedTableView::setColumnFilter(int column, const std::optional<ColumnFilter>& columnFilter)
{
    GridFilter filter = m_proxy->filter();
    // A column filter given replaces that column's entry; nullopt removes it, and the other
    // columns' filters stay.
    if (columnFilter)
        filter[column] = *columnFilter;
    else
        filter.erase(column);
    setFilter(std::move(filter));
}

void BandedTableView::openFilterOfCurrentColumn()
{
    const QModelIndex current = m_table->currentIndex();
    // A null button rectangle means the column offers no filter, so Alt+Down does nothing there.
    if (!current.isValid() || m_header->filterButtonRect(current.column()).isNull())
        return;
    // Scrolling the current cell into sight first puts the header button on screen, where
    // openFilter places the popup.
    m_table->scrollTo(current);
    openFilter(current.column());
}

std::vector<bool> BandedTableView::rowsOfOtherFilters(int column) const
{
    GridFilter others = m_proxy->filter();
    others.erase(column);
    // When no other column is filtered, an empty vector is returned, not one flag per row.
    return others.empty() ? std::vector<bool>() : rowsPassing(*m_model, others);
}

void BandedTableView::openFilter(int column)
{
    const GridFilter& filter = m_proxy->filter();
    const auto current = filter.find(column);
    // The popup is parented to this widget and gets the column's values and its current filter, if
    // any.
    auto* popup = new GridFilterPopup(ColumnValues(*m_model, column, rowsOfOtherFilters(column)),
                                      current == filter.end() ? std::nullopt : std::optional(current->second), this);
    ui::bind(popup, &GridFilterPopup::applied, this,
             [this, column](const std::optional<ColumnFilter>& chosen) { setColumnFilter(column, chosen); });
    // Asked once the popup has closed and its click is over.
    ui::bind(popup, &GridFilterPopup::customRequested, this, [this, column] {
        QMetaObject::invokeMethod(this, [this, column] { ui::guarded([&] { askCustomFilter(column); }); },
                                  Qt::QueuedConnection);
    });
    const QRect button = m_header->filterButtonRect(column);
    // The popup's right edge lines up with the button's right edge, 2 pixels below it.
    QPoint place = m_header->viewport()->mapToGlobal(QPoint(button.right() - popup->width(), button.bottom() + 2));
    const QRect screen = m_header->screen()->availableGeometry();
    // Only x is clamped. std::max keeps std::clamp's bounds in order when the popup is wider than
    // the screen. For a screen from 0 to 1919 and a popup 300 wide, x 1700 becomes 1619.
    place.setX(std::clamp(place.x(), screen.left(), std::max(screen.left(), screen.right() - popup->width())));
    popup->move(place);
    popup->show();
    // Focus goes to the value list so the keyboard can use it at once.
    popup->list()->setFocus();
}

void BandedTableView::askCustomFilter(int column)
{
    const GridFilter& filter = m_proxy->filter();
    const auto current = filter.find(column);
    // The dialog starts from the column's current condition, or from none.
    const std::optional<FilterCondition> condition =
        current == filter.end() ? std::nullopt : current->second.condition;
    GridFilterDialog dialog(m_model->column(column).caption, m_model->fieldType(column),
                            ColumnValues(*m_model, column, rowsOfOtherFilters(column)).shownTexts(), condition,
                            this);
    // An accepted dialog replaces the column's whole filter with a filter of that condition alone.
    if (dialog.exec() == QDialog::Accepted)
        setColumnFilter(column, ColumnFilter::ofCondition(dialog.condition()));
}

void BandedTableView::showCurrentRow()
{
    db::Query* q = dataSource() ? dataSource()->dataset() : nullptr;
    if (!q || !q->isActive())
        return;
    // A negative view row means the dataset's row is filtered out. The dataset then moves to the
    // first row shown, and its currentRowChanged signal brings the selection along. Otherwise the
    // selection is synced again, and cleared when no row is shown.
    if (m_proxy->viewRow(q->recNo()) < 0 && rowCount() > 0)
        q->setRecNo(m_proxy->sourceRow(0));
    else
        onDatasetRowChanged(q->recNo());
}

void BandedTableView::setStyles(const GridStyleSheet& styles)
{
    m_styles = styles;
    m_delegate->setStyles(styles);
    m_header->setStyles(styles.header, styles.bandHeader);
    m_footer->setStyle(styles.footer);
    // Without a content font in the sheet, the widget's own font is used.
    const QFont font = styles.content.font.value_or(QWidget::font());
    m_table->setFont(font);
    // Rows are 6 pixels taller than the font: 16 pixels of font height give 22-pixel rows.
    m_table->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
    m_table->viewport()->update();
}

void BandedTableView::setCustomDrawCell(CustomDrawCell hook)
{
    m_delegate->setCustomDraw(std::move(hook));
    m_table->viewport()->update();
}

int BandedTableView::rowCount() const
{
    return m_proxy->rowCount();
}

std::vector<int> BandedTableView::rowOrder() const
{
    return m_proxy->shownRows();
}

QString BandedTableView::displayText(int row, int column) const
{
    return m_model->displayText(row, column);
}

int BandedTableView::currentRow() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? m_proxy->mapToSource(current).row() : -1;
}

void BandedTableView::sortByColumn(int column, Qt::SortOrder order)
{
    // The dataset row is remembered before sorting, because the sort moves view rows; it is
    // selected again afterwards.
    const int current = currentRow();
    // Column -1 hides the indicator, matching the dataset's own order.
    m_header->setSortIndicatorShown(column >= 0);
    m_header->setSortIndicator(column, order);
    m_proxy->sort(column, order);
    if (current >= 0)
        onDatasetRowChanged(current);
}

int BandedTableView::sortColumn() const
{
    return m_proxy->sortColumn();
}

Qt::SortOrder BandedTableView::sortOrder() const
{
    return m_proxy->sortOrder();
}

void BandedTableView::onHeaderClicked(int column)
{
    // The first click sorts ascending, and a second click on the same ascending column sorts
    // descending. A click on a descending column goes back to ascending.
    const bool again = sortColumn() == column && sortOrder() == Qt::AscendingOrder;
    sortByColumn(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void BandedTableView::onDatasetRowChanged(int row)
{
    // Set while this widget moves the selection or the dataset itself, so the resulting echo is
    // dropped here.
    if (m_syncing)
        return;
    const int viewRow = m_proxy->viewRow(row);
    const std::vector<int> columns = visibleColumns();
    // The current index is put in the first visible column in header order, or column 0 when none
    // is visible. An unknown row gives an invalid index.
    const QModelIndex index = m_proxy->index(viewRow, columns.empty() ? 0 : columns.front());
    // setCurrentIndex emits currentRowChanged into onViewRowChanged, which would set recNo back
    // without this flag.
    m_syncing = true;
    if (index.isValid()) {
        m_table->selectionModel()->setCurrentIndex(index,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollToRow(index);
    } else {
        m_table->selectionModel()->clear();
    }
    m_syncing = false;
    // Emitted here, and not from onViewRowChanged, which returned early while m_syncing was set.
    emit currentRowChanged(currentRow());
}

void BandedTableView::onViewRowChanged(const QModelIndex& current)
{
    // An invalid index gives row -1, which is still emitted as "no row".
    const int row = current.isValid() ? m_proxy->mapToSource(current).row() : -1;
    if (m_syncing)
        return;
    db::Query* q = dataSource() ? dataSource()->dataset() : nullptr;
    m_syncing = true;
    // The dataset is moved only when it is open and on another row. Its own currentRowChanged
    // signal then returns early in onDatasetRowChanged.
    if (q && q->isActive() && row >= 0 && q->recNo() != row)
        q->setRecNo(row);
    m_syncing = false;
    emit currentRowChanged(row);
}

void BandedTableView::showHeaderMenu(const QPoint& pos)
{
    const Localizer& texts = Localizer::instance();
    // -1 when the click is past the last section; the column-specific entries are then left out.
    const int clicked = m_header->logicalIndexAt(pos);
    QMenu menu(this);
    if (clicked >= 0) {
        menu.addAction(texts.text(GridText::SortAscending), this, [this, clicked] { sortByColumn(clicked); });
        menu.addAction(texts.text(GridText::SortDescending), this,
                       [this, clicked] { sortByColumn(clicked, Qt::DescendingOrder); });
    }
    menu.addAction(texts.text(GridText::ClearSorting), this, [this] { sortByColumn(-1); });
    menu.addSeparator();
    if (clicked >= 0)
        menu.addAction(texts.text(GridText::BestFit), this,
                       [this, clicked] { m_table->resizeColumnToContents(clicked); });
    menu.addAction(texts.text(GridText::BestFitAll), this, [this] { m_table->resizeColumnsToContents(); });
    QMenu* columns = menu.addMenu(texts.text(GridText::Columns));
    for (int i = 0; i < columnCount(); ++i) {
        // Only columns marked customizable can be shown or hidden from the menu.
        if (!column(i).customizable)
            continue;
        QAction* action = columns->addAction(column(i).caption);
        action->setCheckable(true);
        action->setChecked(isColumnVisible(i));
        connect(action, &QAction::toggled, this, [this, i](bool on) { ui::guarded([&] { setColumnVisible(i, on); }); });
    }
    if (!m_headerMenuEntries.empty())
        menu.addSeparator();
    for (const auto& [text, action] : m_headerMenuEntries)
        menu.addAction(text, this, [action] { ui::guarded(action); });
    // exec blocks until the menu closes, so the stack menu outlives the actions it runs.
    menu.exec(m_header->mapToGlobal(pos));
}

void BandedTableView::addHeaderMenuEntry(const QString& text, std::function<void()> action)
{
    m_headerMenuEntries.emplace_back(text, std::move(action));
}

GridExportLayout BandedTableView::exportLayout() const
{
    GridExportLayout layout;
    layout.dataset = openDataset();
    layout.bands = bandsVisible();
    layout.footer = footerVisible();
    // Only visible columns are exported, in the header's visual order, with their current widths.
    for (int c : visibleColumns()) {
        const GridColumn& gc = column(c);
        ExportColumn ec;
        ec.name = gc.name;
        ec.caption = gc.caption;
        // A band index out of range, such as -1 for no band, gives an empty band caption.
        ec.band = gc.band >= 0 && gc.band < m_bands.size() ? m_bands[gc.band] : QString();
        ec.bandIndex = gc.band;
        ec.field = m_model->fieldOf(c);
        ec.type = m_model->fieldType(c);
        ec.format = m_model->displayFormat(c);
        ec.widthPixels = columnWidth(c);
        ec.footerValue = footerValue(c);
        ec.footerFormat = gc.footer.format;
        ec.footerText = footerText(c);
        layout.columns.push_back(std::move(ec));
    }
    // The rows are the filtered ones, in sorted order, as shown.
    layout.rows = rowOrder();
    return layout;
}

QTableView* BandedTableView::tableView() const
{
    return m_table;
}

} // namespace kobri::grid
