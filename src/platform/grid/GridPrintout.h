#pragma once

#include "grid/GridExportLayout.h"
#include "report/PageModel.h"

#include <QDate>
#include <QStringList>

namespace kobri::report
{
class TextMeasurer;
}

namespace kobri::grid
{

/// What the printout of a grid says above its columns, on every page.
struct PrintoutHeading {
    QString title;
    QStringList lines; ///< e.g. the company and the period
    QString filter;    ///< the grid's filter in words; empty without filter
};

/**
 * @brief A grid on paper as it shows (GridExportLayout): the title, the filter's words and the heading lines; the
 * band and column captions; the columns shown in their order, at widths in proportion to the screen's; the rows in
 * the order shown; the footer summaries after the last row; the date and "Página n de N" at the foot of each page.
 *
 * Landscape A4. Columns that do not fit across one page continue on further pages, each repeating the column named
 * as the rows' key; the pages across of the same rows follow one another. Cells are read from the dataset and
 * written with the column's display format only as each page is laid out, so a grid of hundreds of thousands of
 * rows costs one formatting and one measuring per cell.
 */
class GridPrintout
{
public:
    /// @param keyColumn component name of the column repeated on every page across; empty for none.
    GridPrintout(GridExportLayout grid, PrintoutHeading heading, QString keyColumn = {});

    /// Lays out the pages as measured at @p dpi. @param today the date at the foot of the pages.
    report::PageModel layOut(int dpi, const QDate& today = QDate::currentDate()) const;

    /// Paper millimetres per screen pixel of a column's width.
    static constexpr double MillimetresPerPixel = 0.23;

private:
    struct Geometry;
    /// Indexes into the grid's columns of each page across.
    std::vector<std::vector<int>> pagesAcross() const;
    report::ReportDefinition definition(const std::vector<int>& columns, const Geometry& geometry) const;
    double width(int column) const;

    GridExportLayout m_grid;
    PrintoutHeading m_heading;
    QString m_keyColumn;
};

} // namespace kobri::grid
