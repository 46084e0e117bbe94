/*
 * Writes the worksheet through libxlsxwriter and turns each library call's result into an
 * exception with check(). The constructor creates the workbook at the FileSave write path in
 * constant-memory mode and adds the one sheet. Formats are created in the library and kept in
 * m_formats, so the id that addFormat returns indexes them. Cells are handed to the library as
 * they come, and workbook_close in finish() produces the file, with the library's error output
 * silenced while it runs. Failed writes to the in-memory temporary files also count as errors,
 * measured against the count taken at construction.
 */
#include "grid/export/XlsxSheetWriter.h"

#include "core/FileSave.h"
#include "grid/export/XlsxTempFiles.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace kobri::grid
{

namespace
{

/**
 * Keeps libxlsxwriter's own "[ERROR]" lines (in English, with its source file's name) off the standard error while
 * it lives: the library also returns each failure, which the writer reports in Portuguese.
 */
class QuietStandardError
{
public:
    // Standard error is pointed at /dev/null only when both the saved copy and /dev/null opened,
    // so a failed dup leaves it unchanged and the destructor has nothing to restore; stderr is
    // flushed first so that pending output still reaches the real stream.
    QuietStandardError() : m_saved(::dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved;
};

} // namespace

// m_numbersWithAPoint is declared first, so it takes effect before the workbook is made and stays
// in effect until the writer is destroyed.
XlsxSheetWriter::XlsxSheetWriter(const FileSave& file, const QString& sheetName)
    : m_file(file), m_failedTempWrites(xlsxTempFiles::failedWrites()), m_sheetName(sheetName.toUtf8())
{
    const QByteArray name = QFile::encodeName(file.writePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // errno is cleared so that a value left after a failed workbook_new_opt comes from that call.
    errno = 0;
    m_workbook = workbook_new_opt(name.constData(), &options);
    if (!m_workbook)
        check(LXW_ERROR_CREATING_XLSX_FILE, errno);
    m_sheet = workbook_add_worksheet(m_workbook, m_sheetName.constData());
    if (!m_sheet)
        throw Error(QStringLiteral("Não foi possível criar a planilha do arquivo \"%1\".").arg(file.path()));
}

XlsxSheetWriter::~XlsxSheetWriter()
{
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

// A count of failed temporary writes above the one taken at construction fails the export even
// when the library reported success; with no library error, the reason falls back to lack of
// memory.
void XlsxSheetWriter::check(int error, int errorNumber) const
{
    if (error == LXW_NO_ERROR && xlsxTempFiles::failedWrites() == m_failedTempWrites)
        return;
    if (errorNumber != 0)
        throw FileSave::writeError(m_file.path(), errorNumber);
    const char* reason = error != LXW_NO_ERROR ? lxw_strerror(lxw_error(error)) : "sem memória";
    throw Error(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(m_file.path(), QString::fromUtf8(reason)));
}

int XlsxSheetWriter::addFormat(const SheetCellFormat& format)
{
    lxw_format* f = workbook_add_format(m_workbook);
    if (!format.numberFormat.isEmpty())
        format_set_num_format(f, format.numberFormat.toUtf8().constData());
    if (format.bold)
        format_set_bold(f);
    if (format.centred)
        format_set_align(f, LXW_ALIGN_CENTER);
    m_formats.push_back(f);
    return int(m_formats.size()) - 1;
}

// Rows and columns need no declaring beforehand here, so begin() does nothing.
void XlsxSheetWriter::begin(int, int) {}

void XlsxSheetWriter::setColumnWidth(int column, double characters)
{
    check(worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), characters, nullptr));
}

void XlsxSheetWriter::writeText(int row, int column, const QString& text, int format)
{
    const QByteArray utf8 = text.toUtf8();
    check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(),
                                 m_formats[size_t(format)]));
}

void XlsxSheetWriter::writeNumber(int row, int column, double value, int format)
{
    check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, m_formats[size_t(format)]));
}

void XlsxSheetWriter::writeMerged(int row, int firstColumn, int lastColumn, const QString& text, int format)
{
    const QByteArray utf8 = text.toUtf8();
    check(worksheet_merge_range(m_sheet, lxw_row_t(row), lxw_col_t(firstColumn), lxw_row_t(row), lxw_col_t(lastColumn),
                                utf8.constData(), m_formats[size_t(format)]));
}

void XlsxSheetWriter::finish()
{
    // The pointer is cleared before closing so the destructor does not free the workbook a second
    // time.
    lxw_workbook* workbook = m_workbook;
    m_workbook = nullptr; // workbook_close frees it whatever happens
    errno = 0;
    lxw_error closed = LXW_NO_ERROR;
    int errorNumber = 0;
    {
        // The quiet scope ends before check(), so standard error is restored before any exception
        // leaves.
        const QuietStandardError quiet;
        closed = workbook_close(workbook);
        errorNumber = errno;
    }
    check(closed, errorNumber);
}

} // namespace kobri::grid
