#pragma once

#include "grid/SheetWriter.h"

#include <QByteArray>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace kobri::grid
{

/**
 * @brief Writes one worksheet of an XLSX file with libxlsxwriter, streaming the rows (constant memory), with
 * native number and date cells. The file is written when finish() runs; a writer destroyed before that
 * leaves no file.
 */
class XlsxSheetWriter : public SheetWriter
{
public:
    /// @param path the file to write; @param sheetName the worksheet's name.
    XlsxSheetWriter(const QString& path, const QString& sheetName);
    ~XlsxSheetWriter() override;

    int addFormat(const SheetCellFormat& format) override;
    void begin(int rowCount, int columnCount) override;
    void setColumnWidth(int column, double characters) override;
    void writeText(int row, int column, const QString& text, int format) override;
    void writeNumber(int row, int column, double value, int format) override;
    void writeMerged(int row, int firstColumn, int lastColumn, const QString& text, int format) override;
    void finish() override;

private:
    void check(int error) const;

    QString m_path;
    QByteArray m_sheetName;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    std::vector<lxw_format*> m_formats;
};

} // namespace kobri::grid
