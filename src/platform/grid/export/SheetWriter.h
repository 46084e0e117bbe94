#pragma once

#include <QString>

namespace kobri::grid
{

/// How a cell is written: a number format in spreadsheet notation (empty: General), bold, centred.
struct SheetCellFormat {
    QString numberFormat;
    bool bold = false;
    bool centred = false;
};

/**
 * @brief One worksheet being written to a spreadsheet file, row after row.
 *
 * Formats are registered before begin(); cells are written in ascending row order. Errors of the file
 * (cannot be created, disk full) raise kobri::Error.
 */
class SheetWriter
{
public:
    virtual ~SheetWriter() = default;

    /// @returns the id to pass with cells written in this format.
    virtual int addFormat(const SheetCellFormat& format) = 0;
    /// Starts the sheet, which will hold at most rowCount rows and columnCount columns.
    virtual void begin(int rowCount, int columnCount) = 0;
    /// Column width in characters of the default font.
    virtual void setColumnWidth(int column, double characters) = 0;
    virtual void writeText(int row, int column, const QString& text, int format) = 0;
    virtual void writeNumber(int row, int column, double value, int format) = 0;
    /// Writes a text over the merged cells of one row, from firstColumn to lastColumn.
    virtual void writeMerged(int row, int firstColumn, int lastColumn, const QString& text, int format) = 0;
    /// Completes the file.
    virtual void finish() = 0;
};

} // namespace kobri::grid
