#pragma once

#include "grid/export/SheetWriter.h"

#include <QByteArray>
#include <vector>

typedef struct _GsfOutput GsfOutput;
typedef struct _GsfOutfile GsfOutfile;

namespace kobri
{
class FileSave;
}

namespace kobri::grid
{

/**
 * @brief Writes one worksheet of an Excel 97-2003 (.xls) file: BIFF8 records in the "Workbook" stream of a
 * compound document written with libgsf.
 *
 * The records are streamed: the workbook globals (fonts, number formats, cell formats, sheet directory)
 * first, then the sheet's cells as they come, texts inline as LABEL records (at most 255 characters per
 * cell, the longer part is cut), numbers and dates as NUMBER records. A sheet holds at most 65 536 rows and
 * 256 columns; begin() refuses more with kobri::Error. Column widths are set before begin().
 */
class XlsSheetWriter : public SheetWriter
{
public:
    static constexpr int maxRows = 65536;
    static constexpr int maxColumns = 256;

    /// @param file the file to write; @param sheetName the worksheet's name.
    XlsSheetWriter(const FileSave& file, const QString& sheetName);
    ~XlsSheetWriter() override;

    int addFormat(const SheetCellFormat& format) override;
    void begin(int rowCount, int columnCount) override;
    void setColumnWidth(int column, double characters) override;
    void writeText(int row, int column, const QString& text, int format) override;
    void writeNumber(int row, int column, double value, int format) override;
    void writeMerged(int row, int firstColumn, int lastColumn, const QString& text, int format) override;
    void finish() override;

private:
    struct Merge {
        int row, first, last;
    };
    QByteArray globals() const;
    void flush();
    /// @throws Error for a failed write, saying why from @p errorNumber or else from libgsf.
    [[noreturn]] void fail(int errorNumber) const;
    void closeOutputs(bool keep);

    const FileSave& m_file;
    QString m_sheetName;
    std::vector<SheetCellFormat> m_formats;
    std::vector<std::pair<int, double>> m_widths;
    std::vector<Merge> m_merges;
    QByteArray m_buffer;
    GsfOutput* m_sink = nullptr;
    GsfOutfile* m_compound = nullptr;
    GsfOutput* m_stream = nullptr;
};

} // namespace kobri::grid
