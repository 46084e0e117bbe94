#pragma once

#include "core/CNumericLocale.h"
#include "grid/export/SheetWriter.h"

#include <QByteArray>
#include <vector>

namespace kobri
{
class FileSave;
}

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace kobri::grid
{

/**
 * @brief Writes one worksheet of an XLSX file with libxlsxwriter, streaming the rows (constant memory), with
 * native number and date cells, to the file that @p file writes. The library's temporary files are kept in memory
 * (XlsxTempFiles.cpp). The file is written when finish() runs. Used on the thread that made it, which writes its
 * numbers the C way meanwhile (the library formats them with printf).
 */
class XlsxSheetWriter : public SheetWriter
{
public:
    /// @param file the file to write; @param sheetName the worksheet's name.
    XlsxSheetWriter(const FileSave& file, const QString& sheetName);
    ~XlsxSheetWriter() override;

    int addFormat(const SheetCellFormat& format) override;
    void begin(int rowCount, int columnCount) override;
    void setColumnWidth(int column, double characters) override;
    void writeText(int row, int column, const QString& text, int format) override;
    void writeNumber(int row, int column, double value, int format) override;
    void writeMerged(int row, int firstColumn, int lastColumn, const QString& text, int format) override;
    void finish() override;

private:
    /// @throws Error when @p error is one, or when a temporary file lost a write; @p errorNumber says why, if set.
    void check(int error, int errorNumber = 0) const;

    const CNumericLocale m_numbersWithAPoint;
    const FileSave& m_file;
    int m_failedTempWrites = 0;
    QByteArray m_sheetName;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    std::vector<lxw_format*> m_formats;
};

} // namespace kobri::grid
