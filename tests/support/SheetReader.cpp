/*
 * Reads a spreadsheet written by the code under test with an independent Python reader and returns
 * its first sheet as JSON. readSheet writes the embedded script to a temporary file, runs it with
 * python3 on the given path and parses what it prints. cellAt then picks one cell out of that
 * object.
 */
#include "SheetReader.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace
{

// The script uses openpyxl for a name ending in .xlsx in any case, and xlrd otherwise. For XLS,
// merged ranges come with exclusive ends, hence the minus one, and a1() names a 0-based cell, so
// (0, 27) gives AB1; XLS column widths are stored in 1/256 of a character and are divided back to
// characters.
const char* readerScript = R"PY(
import json, sys

def a1(r, c):
    s = ''
    c += 1
    while c:
        c, rem = divmod(c - 1, 26)
        s = chr(65 + rem) + s
    return s + str(r + 1)

def read_xlsx(path):
    import openpyxl, datetime
    ws = openpyxl.load_workbook(path).worksheets[0]
    rows = []
    for row in ws.iter_rows():
        out = []
        for cell in row:
            v = cell.value
            if v is None:
                out.append(None)
                continue
            bold = bool(cell.font and cell.font.b)
            if isinstance(v, datetime.datetime):
                out.append({'t': 'd', 'v': v.isoformat(), 'f': cell.number_format, 'b': bold})
            elif isinstance(v, (int, float)):
                out.append({'t': 'n', 'v': v, 'f': cell.number_format, 'b': bold})
            else:
                out.append({'t': 's', 'v': str(v), 'f': cell.number_format, 'b': bold})
        rows.append(out)
    widths = [ws.column_dimensions[openpyxl.utils.get_column_letter(c + 1)].width for c in range(ws.max_column)]
    return {'sheet': ws.title, 'rows': rows, 'merged': sorted(str(r) for r in ws.merged_cells.ranges),
            'widths': widths}

def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sh = book.sheet_by_index(0)
    rows = []
    for r in range(sh.nrows):
        out = []
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            xf = book.xf_list[cell.xf_index]
            fmt = book.format_map[xf.format_key].format_str
            bold = bool(book.font_list[xf.font_index].bold)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                out.append(None)
            elif cell.ctype == xlrd.XL_CELL_DATE:
                v = xlrd.xldate_as_datetime(cell.value, book.datemode).isoformat()
                out.append({'t': 'd', 'v': v, 'f': fmt, 'b': bold})
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                out.append({'t': 'n', 'v': cell.value, 'f': fmt, 'b': bold})
            else:
                out.append({'t': 's', 'v': cell.value, 'f': fmt, 'b': bold})
        rows.append(out)
    merged = sorted('%s:%s' % (a1(rl, cl), a1(rh - 1, ch - 1)) for rl, rh, cl, ch in sh.merged_cells)
    widths = [sh.colinfo_map[c].width / 256 if c in sh.colinfo_map else None for c in range(sh.ncols)]
    return {'sheet': sh.name, 'rows': rows, 'merged': merged, 'widths': widths}

path = sys.argv[1]
result = read_xlsx(path) if path.lower().endswith('.xlsx') else read_xls(path)
print(json.dumps(result))
)PY";

QString python()
{
    // The readers come from the system's packages; a python of another installation may not have them.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

} // namespace

QJsonObject readSheet(const QString& path)
{
    // The XXXXXX is replaced by random characters, and the .py suffix stays.
    QTemporaryFile script(QStringLiteral("sheetreaderXXXXXX.py"));
    // If no temporary file can be made, the result is an empty object and no test failure is
    // added.
    if (!script.open())
        return {};
    script.write(readerScript);
    // Closing flushes the script to disk before python opens it by name.
    script.close();
    QProcess process;
    process.start(python(), {script.fileName(), path});
    process.waitForFinished(120000);
    const QByteArray err = process.readAllStandardError();
    // A non-zero exit fails the test, but parsing still goes on; output that is not a JSON object
    // gives an empty object.
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

QJsonObject cellAt(const QJsonObject& sheet, int r, int c)
{
    const QJsonArray rows = sheet.value(QStringLiteral("rows")).toArray();
    if (r >= rows.size())
        return {};
    const QJsonArray row = rows.at(r).toArray();
    // A missing row, a missing column or a null cell each give an empty object.
    return c < row.size() ? row.at(c).toObject() : QJsonObject();
}
