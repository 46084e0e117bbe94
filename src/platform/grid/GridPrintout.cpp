/*
 * Turns a grid's export layout into a paginated landscape A4 printout. pagesAcross() splits the
 * columns into pages across that each fit the printable width, repeating the key column; layOut()
 * measures the caption lines of all columns to fix one shared Geometry, builds one
 * ReportDefinition per page across with definition(), runs each through ReportLayout over the same
 * GridRows, and then interleaves the resulting pages in reading order. Every page across gets the
 * same header and row heights, which is what makes them break at the same rows. Page numbers are
 * written only after all pages exist, when the total is known.
 */
#include "grid/GridPrintout.h"

#include "db/Query.h"
#include "report/FontMeasurer.h"
#include "report/LineBreaker.h"
#include "report/Pipeline.h"
#include "report/ReportLayout.h"

#include <algorithm>

namespace kobri::grid {

using namespace kobri::report;

namespace {

// Sizes are in millimetres; the printable width for columns is 297 − 2 × 10 = 277 mm.
constexpr double PageWidth = 297.0;
constexpr double PageHeight = 210.0;
constexpr double Margin = 10.0;
constexpr double CellPadding = 0.5;
constexpr double RowHeight = 3.6;
constexpr double TextHeight = 4.0;
// Functions rather than constants: the library may hold no static data that needs initialising at load.
QString pageNumberItem()
{
    // Name that marks the footer's page-number item; layOut() finds the item by it and fills in
    // its text.
    return QStringLiteral("pagina");
}

ReportFont arial(double points, bool bold = false, bool italic = false)
{
    return ReportFont{QStringLiteral("Arial"), points, bold, italic};
}

ReportFont cellFont()
{
    return arial(7);
}

ReportFont captionFont()
{
    return arial(7, true);
}

ReportItem label(const QRectF& rect, const QString& text, const ReportFont& font,
                 Qt::Alignment alignment = Qt::AlignLeft)
{
    return ReportItem{.kind = ItemKind::Label, .rect = rect, .text = text, .font = font, .alignment = alignment};
}

ReportItem line(double top, double width)
{
    return ReportItem{.kind = ItemKind::Line, .rect = {0, top, width, 0.3}, .lineWeight = 0.5};
}

bool isNumber(const ExportColumn& column)
{
    return column.type == db::FieldType::Integer || column.type == db::FieldType::Float;
}

/// The rows of the grid in the order shown; field i is the grid's column i, written as the grid writes it.
class GridRows : public Pipeline {
public:
    explicit GridRows(const GridExportLayout& grid) : m_grid(grid) {}

    // No dataset means no records, whatever the row list holds.
    int recordCount() const override { return m_grid.dataset ? int(m_grid.rows.size()) : 0; }
    // Detail items name their field by the grid column's index as text (see definition()), so the
    // name is parsed back to that index.
    int fieldIndex(const QString& name) const override { return name.toInt(); }
    QString text(int record, int field) const override
    {
        // field is a grid column index and record an index into the rows shown, which m_grid.rows
        // maps to a dataset row; a column with no dataset field prints empty.
        const ExportColumn& column = m_grid.columns[size_t(field)];
        if (column.field < 0)
            return {};
        return column.format.formatValue(m_grid.dataset->cell(m_grid.rows[size_t(record)], column.field), column.type);
    }

private:
    const GridExportLayout& m_grid;
};

} // namespace

/// What every page across shares, so that all of them break at the same rows.
struct GridPrintout::Geometry {
    const TextMeasurer& measurer;
    // Where the captions start and how many lines the tallest takes over all pages across; equal
    // values on every page keep the header height, and so the rows per page, equal.
    double captionTop = 0;
    int captionLines = 1;
};

GridPrintout::GridPrintout(GridExportLayout grid, PrintoutHeading heading, QString keyColumn)
    : m_grid(std::move(grid)), m_heading(std::move(heading)), m_keyColumn(std::move(keyColumn))
{
}

double GridPrintout::width(int column) const
{
    // Example: a column 100 pixels wide prints 100 × 0.23 = 23 mm wide.
    return m_grid.columns[size_t(column)].widthPixels * MillimetresPerPixel;
}

std::vector<std::vector<int>> GridPrintout::pagesAcross() const
{
    const auto keyAt = std::find_if(m_grid.columns.begin(), m_grid.columns.end(),
                                    [&](const ExportColumn& column) { return column.name == m_keyColumn; });
    // An empty key name, or one matching no column, means no column is repeated.
    const int key = m_keyColumn.isEmpty() || keyAt == m_grid.columns.end() ? -1 : int(keyAt - m_grid.columns.begin());
    const double room = PageWidth - 2 * Margin;
    std::vector<std::vector<int>> pages(1);
    double used = 0;
    for (int column = 0; column < int(m_grid.columns.size()); ++column) {
        std::vector<int>& page = pages.back();
        // The key was already pushed at the start of this page across, so it is not placed again
        // at its own position.
        if (column == key && std::find(page.begin(), page.end(), key) != page.end())
            continue;
        // A column that does not fit opens a new page unless the page is empty, so a column wider
        // than the room still stands alone; 1e-6 absorbs rounding. Example: key 23 mm, columns of
        // 115 mm: 23 + 115 + 115 = 253 fits 277, the next makes 368, so a new page opens with the
        // key (23) and that column (138).
        if (!page.empty() && used + width(column) > room + 1e-6) {
            pages.emplace_back();
            used = 0;
            // When the key itself is what overflows, it opens the new page alone instead of being
            // pushed twice.
            if (key >= 0 && key != column) {
                pages.back().push_back(key);
                used = width(key);
            }
        }
        pages.back().push_back(column);
        used += width(column);
    }
    return pages;
}

ReportDefinition GridPrintout::definition(const std::vector<int>& columns, const Geometry& geometry) const
{
    double total = 0;
    for (int column : columns)
        total += width(column);
    ReportDefinition report;
    report.page = PageSetup{PageWidth, PageHeight, Margin, Margin, Margin, Margin, m_heading.title};

    // Heading, bands and captions on top of every page.
    ReportBand& header = report.header;
    header.items.push_back(label({0, 0, total, 6}, m_heading.title, arial(12, true)));
    header.items.back().autoSize = true;
    // Counts back from captionTop to where the heading lines start: 6.5 mm, or one text line lower
    // under a filter line. Example with a filter, two lines and bands: captionTop = 6.5 + 4 + 8 +
    // 1.5 + 4 = 24, so y = 24 − 4 − 1.5 − 8 = 10.5.
    double y = geometry.captionTop - (m_grid.bands ? TextHeight : 0) - 1.5 - m_heading.lines.size() * TextHeight;
    for (const QString& text : m_heading.lines) {
        header.items.push_back(label({0, y, PageWidth - 2 * Margin, TextHeight}, text, arial(8)));
        y += TextHeight;
    }
    if (!m_heading.filter.isEmpty())
        header.items.push_back(label({0, 6.5, PageWidth - 2 * Margin, TextHeight},
                                     QStringLiteral("Filtro: ") + m_heading.filter, arial(8, false, true)));
    // After the loop y is the bottom of the heading lines; the rule sits just below it and band
    // captions one millimetre under y.
    header.items.push_back(line(y + 0.5, total));
    const double lineHeight = geometry.measurer.lineHeight(captionFont());
    double x = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const ExportColumn& column = m_grid.columns[size_t(columns[i])];
        const double w = width(columns[i]);
        // A band's caption spans the run of its columns that stand together on this page.
        const bool startsBand = i == 0 || m_grid.columns[size_t(columns[i - 1])].band != column.band;
        if (m_grid.bands && startsBand) {
            // The run sums only consecutive columns of the same band on this page, so a band split
            // across pages gets a caption on each.
            double run = 0;
            for (size_t j = i; j < columns.size() && m_grid.columns[size_t(columns[j])].band == column.band; ++j)
                run += width(columns[j]);
            header.items.push_back(label({x + CellPadding, y + 1, run - 2 * CellPadding, TextHeight}, column.band,
                                         captionFont(), Qt::AlignHCenter));
        }
        const QStringList captionLines =
            LineBreaker(geometry.measurer, captionFont(), w - 2 * CellPadding).lines(column.caption);
        // Captions wrap to the column's inner width; a column needing fewer lines than the shared
        // count leaves the rest blank.
        for (int k = 0; k < captionLines.size(); ++k)
            header.items.push_back(
                label({x + CellPadding, geometry.captionTop + k * lineHeight, w - 2 * CellPadding, lineHeight},
                      captionLines[k], captionFont(), Qt::AlignHCenter));
        x += w;
    }
    // Uses the shared line count, not this page's, so every page across ends its header at the
    // same height.
    const double captionBottom = geometry.captionTop + geometry.captionLines * lineHeight + 0.5;
    header.items.push_back(line(captionBottom, total));
    header.height = captionBottom + 1;

    // One row per record, the footer summaries after the last.
    report.detail.height = RowHeight;
    report.summary.height = RowHeight + 1.5;
    report.summary.items.push_back(line(0.3, total));
    x = 0;
    for (int index : columns) {
        const ExportColumn& column = m_grid.columns[size_t(index)];
        const double w = width(index);
        const Qt::Alignment alignment = isNumber(column) ? Qt::AlignRight : Qt::AlignLeft;
        // fieldName is the grid column's index as text, which GridRows::fieldIndex turns back into
        // the column.
        report.detail.items.push_back(ReportItem{.kind = ItemKind::DataField,
                                                 .rect = {x + CellPadding, 0, w - 2 * CellPadding, RowHeight},
                                                 .fieldName = QString::number(index),
                                                 .font = cellFont(),
                                                 .alignment = alignment});
        if (!column.footerText.isEmpty()) {
            // A total is never cut: it grows to the left, into the room of the columns before it.
            report.summary.items.push_back(label({x + CellPadding, 1, w - 2 * CellPadding, RowHeight},
                                                 column.footerText, captionFont(), Qt::AlignRight));
            report.summary.items.back().autoSize = true;
        }
        x += w;
    }

    // The date and the page number at the foot of every page.
    report.footer.height = 5;
    // The system-variable item has no text and sits right after the "Emissão:" label; the last
    // item, the page-number label, is left blank here.
    report.footer.items = {
        line(0, PageWidth - 2 * Margin),
        label({0, 1, 14, TextHeight}, QStringLiteral("Emissão:"), arial(8)),
        ReportItem{.kind = ItemKind::SystemVariable, .rect = {14, 1, 30, TextHeight}, .font = arial(8)},
        label({PageWidth - 2 * Margin - 50, 1, 50, TextHeight}, QString(), arial(8), Qt::AlignRight),
    };
    report.footer.items.back().name = pageNumberItem();
    return report;
}

PageModel GridPrintout::layOut(int dpi, const QDate& today) const
{
    const FontMeasurer measurer(dpi);
    const std::vector<std::vector<int>> pages = pagesAcross();
    Geometry geometry{measurer};
    // Lines are counted over every page across, so the tallest caption anywhere sets the header of
    // all pages.
    for (const std::vector<int>& columns : pages) {
        for (int column : columns) {
            const double room = width(column) - 2 * CellPadding;
            const int lines =
                int(LineBreaker(measurer, captionFont(), room).lines(m_grid.columns[size_t(column)].caption).size());
            geometry.captionLines = std::max(geometry.captionLines, lines);
        }
    }
    // 6.5 mm under the title, one text line for the filter when there is one, the heading lines,
    // 1.5 mm for the rule, and one text line for band captions when the grid has bands.
    geometry.captionTop = 6.5 + (m_heading.filter.isEmpty() ? 0 : TextHeight) + m_heading.lines.size() * TextHeight +
                          1.5 + (m_grid.bands ? TextHeight : 0);

    // Each page across is laid out on its own; all break at the same rows, and are then put in reading order.
    GridRows rows(m_grid);
    std::vector<PageModel> across;
    for (const std::vector<int>& columns : pages)
        across.push_back(ReportLayout(definition(columns, geometry), measurer).run(rows, today));
    // The printout takes the first part's page setup and starts with no styles and no pages.
    PageModel printout{across.front().page, {}, {}};
    std::vector<int> firstStyle;
    for (const PageModel& part : across) {
        // Styles of all parts are concatenated; firstStyle[part] is where that part's styles
        // begin, and each of its items' style indexes is shifted by it below.
        firstStyle.push_back(int(printout.styles.size()));
        printout.styles.insert(printout.styles.end(), part.styles.begin(), part.styles.end());
    }
    // Pages down are counted from the first part; each page across counts as a page of its own.
    // Example: 3 down and 2 across give 6 pages, numbered in the order down 1 across 1, down 1
    // across 2, down 2 across 1, and so on.
    const size_t down = across.front().pages.size();
    const int total = int(down * across.size());
    for (size_t page = 0; page < down; ++page) {
        for (size_t part = 0; part < across.size(); ++part) {
            ReportPage placed{int(printout.pages.size()) + 1, std::move(across[part].pages[page].items)};
            for (PlacedItem& item : placed.items) {
                item.style += firstStyle[part];
                // The page-number item is found by its style's name and filled now, when the
                // page's place and the total are both known.
                if (printout.styleOf(item).name == pageNumberItem())
                    item.text = QStringLiteral("Página %1 de %2").arg(placed.number).arg(total);
            }
            printout.pages.push_back(std::move(placed));
        }
    }
    return printout;
}

} // namespace kobri::grid
