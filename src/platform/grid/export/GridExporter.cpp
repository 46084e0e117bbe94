/*
 * Turns a grid's export layout into cells of a sheet writer and saves them to a file. LayoutWriter
 * first registers every format and column width, then calls begin() with the total size. It writes
 * the optional band row, the caption row, the data rows read from the dataset's result and the
 * optional footer row, and calls finish() only if not cancelled. exportToFile chooses the XLSX or
 * XLS writer and commits the FileSave only after a complete write.
 */
#include "grid/export/GridExporter.h"

#include "core/Error.h"
#include "core/FileSave.h"
#include "db/Query.h"
#include "grid/export/XlsSheetWriter.h"
#include "grid/export/XlsxSheetWriter.h"

#include <memory>

namespace kobri::grid
{

namespace
{

// The progress callback runs before rows 0, 512, 1024 and so on, and once more at the end with
// (rows, rows).
constexpr int progressEvery = 512;
// Column widths in pixels become widths in characters: 140 pixels gives 20 characters, and
// anything under 7 pixels gives 1.
constexpr double pixelsPerCharacter = 7.0;

struct ColumnFormats {
    int cell;     // numbers and dates
    int dateTime; // dates that carry a time, in columns without a format of their own
    int footer;
};

bool isNumeric(const QVariant& v)
{
    const int id = v.typeId();
    return id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::Int;
}

class LayoutWriter
{
public:
    LayoutWriter(const GridExportLayout& layout, SheetWriter& writer) : m_layout(layout), m_writer(writer) {}

    bool write(const GridExporter::Progress& progress)
    {
        addFormats();
        const int headerRows = m_layout.bands ? 2 : 1;
        const int rows = int(m_layout.rows.size());
        // Example: with bands, 1000 data rows and a footer, the sheet gets 2 + 1000 + 1 = 1003
        // rows.
        m_writer.begin(headerRows + rows + (hasFooter() ? 1 : 0), int(m_layout.columns.size()));
        int row = 0;
        if (m_layout.bands)
            writeBands(row++);
        for (size_t c = 0; c < m_layout.columns.size(); ++c)
            m_writer.writeText(row, int(c), m_layout.columns[c].caption, m_captionFormat);
        ++row;
        for (int i = 0; i < rows; ++i, ++row) {
            if (progress && i % progressEvery == 0 && !progress(i, rows))
                return false;
            writeRow(row, m_layout.rows[size_t(i)]);
        }
        if (hasFooter())
            writeFooter(row);
        if (progress && !progress(rows, rows))
            return false;
        m_writer.finish();
        return true;
    }

private:
    bool hasFooter() const
    {
        // A footer row is written only if the layout asks for one and at least one column has a
        // footer value.
        return m_layout.footer && std::any_of(m_layout.columns.begin(), m_layout.columns.end(),
                                              [](const ExportColumn& c) { return !c.footerValue.isNull(); });
    }

    void addFormats()
    {
        m_textFormat = m_writer.addFormat({});
        m_captionFormat = m_writer.addFormat({QString(), true, true});
        // All date-time columns without a format of their own share one date-time format, which is
        // created at the first such column.
        int dateTime = -1;
        for (const ExportColumn& c : m_layout.columns) {
            // Columns without an Excel format code write their numbers and dates with the text
            // format; a footer format of −1 marks a column without a footer value.
            ColumnFormats f{m_textFormat, m_textFormat, -1};
            const QString code = c.format.excelFormat(c.type);
            if (!code.isEmpty())
                f.cell = m_writer.addFormat({code});
            if (c.type == db::FieldType::DateTime && c.format.isEmpty()) {
                if (dateTime < 0)
                    dateTime = m_writer.addFormat({QStringLiteral("dd/mm/yyyy hh:mm:ss")});
                f.dateTime = dateTime;
            }
            if (!c.footerValue.isNull())
                f.footer =
                    m_writer.addFormat({format::DisplayFormat(c.footerFormat).excelFormat(db::FieldType::Float), true});
            m_formats.push_back(f);
            // m_formats is filled in column order, so its last index is this column's index, and
            // m_formats[c] relies on that.
            m_writer.setColumnWidth(int(m_formats.size()) - 1, std::max(1.0, c.widthPixels / pixelsPerCharacter));
        }
    }

    void writeBands(int row)
    {
        const auto& cols = m_layout.columns;
        for (size_t first = 0; first < cols.size();) {
            size_t last = first;
            // Only adjacent columns with the same band index merge, taking the first column's
            // caption: band indexes 0, 0, 1 give a merged cell over columns 0–1 and a single cell
            // at column 2.
            while (last + 1 < cols.size() && cols[last + 1].bandIndex == cols[first].bandIndex)
                ++last;
            if (last > first)
                m_writer.writeMerged(row, int(first), int(last), cols[first].band, m_captionFormat);
            else
                m_writer.writeText(row, int(first), cols[first].band, m_captionFormat);
            first = last + 1;
        }
    }

    void writeRow(int row, int datasetRow)
    {
        const db::ResultSet& result = m_layout.dataset->result();
        for (size_t c = 0; c < m_layout.columns.size(); ++c) {
            const ExportColumn& col = m_layout.columns[c];
            // A column without a field, or a null value, leaves the cell empty.
            if (col.field < 0 || result.isNull(datasetRow, col.field))
                continue;
            switch (col.type) {
            case db::FieldType::Integer:
            case db::FieldType::Float:
                m_writer.writeNumber(row, int(c), result.number(datasetRow, col.field), m_formats[c].cell);
                break;
            case db::FieldType::DateTime:
                writeDate(row, int(c), result.number(datasetRow, col.field), m_formats[c]);
                break;
            case db::FieldType::Text:
                m_writer.writeText(row, int(c), result.text(datasetRow, col.field), m_textFormat);
                break;
            case db::FieldType::Unknown:
                // A value of unknown field type is written as a number only when it holds a
                // double, long long or int.
                if (const QVariant v = result.value(datasetRow, col.field); isNumeric(v))
                    m_writer.writeNumber(row, int(c), v.toDouble(), m_formats[c].cell);
                else
                    m_writer.writeText(row, int(c), v.toString(), m_textFormat);
                break;
            }
        }
    }

    void writeDate(int row, int column, double ole, const ColumnFormats& f)
    {
        // Dates are day counts, and zero or negative values leave the cell empty. A whole number
        // such as 45000 uses the column's format, and a fractional one such as 45000.5 uses the
        // date-time format.
        if (ole <= 0)
            return;
        m_writer.writeNumber(row, column, ole, ole == std::floor(ole) ? f.cell : f.dateTime);
    }

    void writeFooter(int row)
    {
        for (size_t c = 0; c < m_layout.columns.size(); ++c) {
            const QVariant& v = m_layout.columns[c].footerValue;
            if (!v.isNull())
                m_writer.writeNumber(row, int(c), v.toDouble(), m_formats[c].footer);
        }
    }

    const GridExportLayout& m_layout;
    SheetWriter& m_writer;
    int m_textFormat = 0;
    int m_captionFormat = 0;
    std::vector<ColumnFormats> m_formats;
};

} // namespace

QString GridExporter::sheetName()
{
    return QStringLiteral("Planilha1");
}

bool GridExporter::write(const GridExportLayout& layout, SheetWriter& writer, const Progress& progress)
{
    // An empty layout needs no dataset and still gets its header rows.
    if (!layout.dataset && !layout.rows.empty())
        throw Error(QStringLiteral("A grade não tem dados abertos para exportar."));
    return LayoutWriter(layout, writer).write(progress);
}

bool GridExporter::exportToFile(const GridExportLayout& layout, const QString& path, Format format,
                                const Progress& progress)
{
    FileSave file(path);
    {
        // The writer lives in an inner scope so that it is destroyed before commit(). A cancelled
        // write or an exception leaves the scope without reaching commit().
        std::unique_ptr<SheetWriter> writer;
        if (format == Format::Xlsx)
            writer = std::make_unique<XlsxSheetWriter>(file, sheetName());
        else
            writer = std::make_unique<XlsSheetWriter>(file, sheetName());
        if (!write(layout, *writer, progress))
            return false;
    }
    file.commit();
    return true;
}

} // namespace kobri::grid
