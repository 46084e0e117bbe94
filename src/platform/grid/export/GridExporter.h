#pragma once

#include "grid/GridExportLayout.h"

#include <QString>
#include <functional>

namespace kobri::grid
{

class SheetWriter;

/**
 * @brief Writes a grid, as its export layout describes it, to a spreadsheet: band captions merged over their
 * columns, the column captions, every row in the order shown, and the footer summaries, with numbers and
 * dates as native cells in the number format of their column.
 */
class GridExporter
{
public:
    enum class Format { Xls, Xlsx };
    /// Called now and then with the rows written so far and the total; returning false cancels.
    using Progress = std::function<bool(int done, int total)>;

    /// @returns false when the progress callback cancelled. @throws kobri::Error from the writer.
    static bool write(const GridExportLayout& layout, SheetWriter& writer, const Progress& progress = {});

    /**
     * @brief Exports to a file, saved whole or not at all (FileSave): a failed or cancelled export leaves an
     * existing file of that name untouched and no other file behind.
     * @returns false when cancelled. @throws kobri::Error when the file cannot be written.
     */
    static bool exportToFile(const GridExportLayout& layout, const QString& path, Format format,
                             const Progress& progress = {});

    /// The name of the worksheet written.
    static QString sheetName();
};

} // namespace kobri::grid
