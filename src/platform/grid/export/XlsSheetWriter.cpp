/*
 * Streams one worksheet into an .xls file as BIFF8 records, built in a byte buffer and pushed to
 * the "Workbook" stream of a libgsf compound document. addFormat and setColumnWidth only collect
 * their input. begin() checks the size limits, opens the file at the FileSave write path, builds
 * the workbook globals from the collected formats and starts the sheet. Cell writes append records
 * and flush the buffer once it passes 65 536 bytes. finish() adds the window settings, the merged
 * ranges and the end record, pads a short stream and closes the document, while the destructor
 * closes whatever is still open without raising.
 */
#include "grid/export/XlsSheetWriter.h"

#include "core/FileSave.h"

#include <QFile>
#include <QLocale>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

namespace kobri::grid
{

namespace
{

// BIFF8 record types.
enum : quint16 {
    rtBof = 0x0809,
    rtEof = 0x000A,
    rtCodepage = 0x0042,
    rtWindow1 = 0x003D,
    rtFont = 0x0031,
    rtFormat = 0x041E,
    rtXf = 0x00E0,
    rtStyle = 0x0293,
    rtBoundSheet = 0x0085,
    rtColInfo = 0x007D,
    rtDimensions = 0x0200,
    rtNumber = 0x0203,
    rtLabel = 0x0204,
    rtBlank = 0x0201,
    rtWindow2 = 0x023E,
    rtMergedCells = 0x00E5
};

constexpr int firstCustomNumberFormat = 164;
constexpr int firstCustomXf = 16; // 15 style formats and the default cell format come first
constexpr int maxLabelLength = 255;
constexpr qint64 minStreamSize = 4096;

/// Little-endian record body.
class Body
{
public:
    Body& u8(quint8 v) { return raw(&v, 1); }
    Body& u16(quint16 v)
    {
        // qToLittleEndian does nothing on little-endian hosts and swaps bytes elsewhere, so the
        // record bytes come out the same on any host.
        v = qToLittleEndian(v);
        return raw(&v, 2);
    }
    Body& u32(quint32 v)
    {
        v = qToLittleEndian(v);
        return raw(&v, 4);
    }
    Body& f64(double v)
    {
        // The double goes out as its 8 raw bytes, put in little-endian order like the integers.
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        bits = qToLittleEndian(bits);
        return raw(&bits, 8);
    }
    /// Unicode string characters after a flags byte: Latin-1 when it fits, else UTF-16LE.
    Body& chars(const QString& s)
    {
        const bool wide = std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() > 0xFF; });
        u8(wide ? 1 : 0);
        // Example: "Ação" fits Latin-1 and takes flag 0 plus 4 bytes; adding "€" (U+20AC) makes
        // every character of the text two bytes.
        for (QChar c : s)
            wide ? u16(c.unicode()) : u8(quint8(c.unicode()));
        return *this;
    }
    // Both length prefixes count characters, not bytes, so they are the same whichever encoding
    // chars() picks.
    Body& shortString(const QString& s) { return u8(quint8(s.size())).chars(s); }
    Body& string(const QString& s) { return u16(quint16(s.size())).chars(s); }
    const QByteArray& data() const { return m_data; }

private:
    Body& raw(const void* p, int n)
    {
        m_data.append(static_cast<const char*>(p), n);
        return *this;
    }
    QByteArray m_data;
};

// A record is a 4-byte header, the type and then the body length as a 16-bit count, followed by
// the body, so a body must stay below 65 536 bytes.
void appendRecord(QByteArray& out, quint16 type, const Body& body)
{
    Body header;
    header.u16(type).u16(quint16(body.data().size()));
    out += header.data();
    out += body.data();
}

// The same BOF body opens both the globals and the sheet, and only kind tells them apart:
// globals() passes 0x0005 and begin() passes 0x0010.
Body bof(quint16 kind)
{
    return std::move(Body().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06));
}

Body font(bool bold)
{
    // Bit 0 of the flags repeats the weight for older readers; Excel ignores it.
    return std::move(Body()
                         .u16(200)
                         .u16(bold ? 1 : 0)
                         .u16(0x7FFF)
                         .u16(bold ? 700 : 400)
                         .u16(0)
                         .u8(0)
                         .u8(0)
                         .u8(0)
                         .u8(0)
                         .shortString(QStringLiteral("Arial")));
}

// font is a FONT index (0 regular, 5 bold, as globals() writes them) and numberFormat is a FORMAT
// id, with 0 for General; style picks a style XF over a cell XF, centred changes only the
// alignment byte, and usedAttributes is written as given.
Body xf(quint16 font, quint16 numberFormat, bool style, bool centred, quint8 usedAttributes)
{
    Body b;
    b.u16(font).u16(numberFormat).u16(style ? 0xFFF5 : 0x0001);
    b.u8(centred ? 0x22 : 0x20).u8(0).u8(0).u8(usedAttributes);
    b.u32(0).u32(0).u16(0x20C0);
    return b;
}

} // namespace

XlsSheetWriter::XlsSheetWriter(const FileSave& file, const QString& sheetName) : m_file(file), m_sheetName(sheetName) {}

// Without finish() the outputs are still open here; closing them with keep false raises nothing,
// so an abandoned export ends without an exception.
XlsSheetWriter::~XlsSheetWriter()
{
    closeOutputs(false);
}

// Formats are only stored, and their FORMAT and XF records go out in globals(), so every addFormat
// must come before begin(). The returned id is the position in m_formats, which is also the XF
// index minus firstCustomXf.
int XlsSheetWriter::addFormat(const SheetCellFormat& format)
{
    m_formats.push_back(format);
    return int(m_formats.size()) - 1;
}

// Widths are only stored and become COLINFO records in begin(), so they must be set before it.
void XlsSheetWriter::setColumnWidth(int column, double characters)
{
    m_widths.emplace_back(column, characters);
}

// Builds the whole globals substream in memory; it must be the first bytes of the Workbook stream,
// because the sheet offset patched in below is this buffer's size.
QByteArray XlsSheetWriter::globals() const
{
    QByteArray out;
    appendRecord(out, rtBof, bof(0x0005));
    appendRecord(out, rtCodepage, Body().u16(1200));
    appendRecord(out, rtWindow1,
                 Body().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
    for (int i = 0; i < 4; ++i) // font index 4 does not exist in BIFF: the bold font is index 5
        appendRecord(out, rtFont, font(false));
    appendRecord(out, rtFont, font(true));
    // FORMAT ids follow the format's position, not a running count, so ids skip formats without a
    // number format: format 0 (General) and format 1 ("0.00") give one FORMAT record, with id 165.
    for (size_t i = 0; i < m_formats.size(); ++i) {
        if (!m_formats[i].numberFormat.isEmpty())
            appendRecord(out, rtFormat,
                         Body().u16(quint16(firstCustomNumberFormat + i)).string(m_formats[i].numberFormat));
    }
    // XFs 0 to 14 are style records and XF 15 is the default cell format, which puts the first
    // custom XF at firstCustomXf, 16.
    appendRecord(out, rtXf, xf(0, 0, true, false, 0x00));
    for (int i = 1; i < 15; ++i)
        appendRecord(out, rtXf, xf(0, 0, true, false, 0xF4));
    appendRecord(out, rtXf, xf(0, 0, false, false, 0x00));
    for (size_t i = 0; i < m_formats.size(); ++i) {
        const SheetCellFormat& f = m_formats[i];
        const bool numbered = !f.numberFormat.isEmpty();
        // One bit for each attribute the format overrides: a bold, centred text without a number
        // format gets 0x08 | 0x10 = 0x18.
        const quint8 used = (numbered ? 0x04 : 0) | (f.bold ? 0x08 : 0) | (f.centred ? 0x10 : 0);
        appendRecord(out, rtXf,
                     xf(f.bold ? 5 : 0, numbered ? quint16(firstCustomNumberFormat + i) : 0, false, f.centred, used));
    }
    appendRecord(out, rtStyle, Body().u16(0x8000).u8(0).u8(0xFF));
    Body sheet;
    // The BOUNDSHEET body begins with the sheet's stream offset, which is not known until the
    // globals end; offsetAt points past the 4-byte record header at that field, and the field is
    // filled in after the EOF record.
    const qsizetype offsetAt = out.size() + 4;
    sheet.u32(0).u8(0).u8(0).shortString(m_sheetName.left(31));
    appendRecord(out, rtBoundSheet, sheet);
    appendRecord(out, rtEof, Body());
    // begin() appends the sheet's BOF straight after these bytes, so the globals' size is the
    // sheet's offset.
    const quint32 sheetOffset = qToLittleEndian(quint32(out.size()));
    std::memcpy(out.data() + offsetAt, &sheetOffset, 4);
    return out;
}

void XlsSheetWriter::begin(int rowCount, int columnCount)
{
    // The limits are checked before anything is opened, so a refused export leaves no file behind.
    if (rowCount > maxRows || columnCount > maxColumns)
        throw Error(QStringLiteral("O formato XLS comporta no máximo %1 linhas e %2 colunas; esta exportação tem %3 "
                                   "linhas e %4 colunas. Exporte no formato XLSX.")
                        .arg(QLocale().toString(maxRows))
                        .arg(maxColumns)
                        .arg(QLocale().toString(rowCount))
                        .arg(columnCount));
    gsf_init();
    // The file is written at the FileSave write path, while errors name its final path.
    const QByteArray name = QFile::encodeName(m_file.writePath());
    FILE* stream = std::fopen(name.constData(), "wb");
    if (!stream)
        throw FileSave::writeError(m_file.path(), errno);
    // Over an open stream, libgsf writes in place; given a name, it would write a file of its own and rename it.
    m_sink = gsf_output_stdio_new_FILE(name.constData(), stream, FALSE);
    m_compound = gsf_outfile_msole_new(m_sink);
    m_stream = gsf_outfile_new_child(m_compound, "Workbook", FALSE);

    // Nothing has reached the stream yet, so the globals computed now start it at offset 0, as the
    // BOUNDSHEET offset assumes.
    m_buffer = globals();
    appendRecord(m_buffer, rtBof, bof(0x0010));
    // COLINFO widths are in 1/256 of a character: 12.5 characters gives 3 200, and anything above
    // 255.99 characters is held at 65 535.
    for (const auto& [column, characters] : m_widths)
        appendRecord(m_buffer, rtColInfo,
                     Body()
                         .u16(quint16(column))
                         .u16(quint16(column))
                         .u16(quint16(std::min(characters * 256, 65535.0)))
                         .u16(15)
                         .u16(0)
                         .u16(0));
    // The dimensions take the row and column counts passed to begin(), not the cells actually
    // written.
    appendRecord(m_buffer, rtDimensions, Body().u32(0).u32(quint32(rowCount)).u16(0).u16(quint16(columnCount)).u16(0));
}

void XlsSheetWriter::writeText(int row, int column, const QString& text, int format)
{
    // Text is cut to maxLabelLength characters, and the XF index is the format id shifted past the
    // 16 built-in XFs, so format 0 is XF 16.
    appendRecord(m_buffer, rtLabel,
                 Body()
                     .u16(quint16(row))
                     .u16(quint16(column))
                     .u16(quint16(firstCustomXf + format))
                     .string(text.left(maxLabelLength)));
    // Once the buffer passes 65 536 bytes it goes to the stream, which keeps memory bounded
    // however many rows are written.
    if (m_buffer.size() > 1 << 16)
        flush();
}

void XlsSheetWriter::writeNumber(int row, int column, double value, int format)
{
    appendRecord(m_buffer, rtNumber,
                 Body().u16(quint16(row)).u16(quint16(column)).u16(quint16(firstCustomXf + format)).f64(value));
    if (m_buffer.size() > 1 << 16)
        flush();
}

void XlsSheetWriter::writeMerged(int row, int firstColumn, int lastColumn, const QString& text, int format)
{
    // The first cell holds the text and the others get BLANK records in the same XF, so every cell
    // of the range carries the format; the range itself is written by finish().
    writeText(row, firstColumn, text, format);
    for (int column = firstColumn + 1; column <= lastColumn; ++column)
        appendRecord(m_buffer, rtBlank,
                     Body().u16(quint16(row)).u16(quint16(column)).u16(quint16(firstCustomXf + format)));
    m_merges.push_back({row, firstColumn, lastColumn});
}

void XlsSheetWriter::flush()
{
    // errno is cleared first so that a nonzero value after a failed write comes from that write;
    // fail() then names the system error or, without one, libgsf's message.
    errno = 0;
    if (!m_buffer.isEmpty() &&
        !gsf_output_write(m_stream, size_t(m_buffer.size()), reinterpret_cast<const guint8*>(m_buffer.constData())))
        fail(errno);
    m_buffer.clear();
}

void XlsSheetWriter::fail(int errorNumber) const
{
    if (errorNumber != 0)
        throw FileSave::writeError(m_file.path(), errorNumber);
    // Without an errno, the stream's own error is preferred over the sink's; with neither, the
    // message has no reason part.
    const GError* error = m_sink ? gsf_output_error(m_sink) : nullptr;
    const GError* streamError = m_stream ? gsf_output_error(m_stream) : nullptr;
    const GError* reason = streamError ? streamError : error;
    throw Error(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\"%2.")
            .arg(m_file.path(), reason ? QStringLiteral(": ") + QString::fromUtf8(reason->message) : QString()));
}

void XlsSheetWriter::finish()
{
    appendRecord(m_buffer, rtWindow2, Body().u16(0x06B6).u16(0).u16(0).u32(0x40).u16(0).u16(0).u32(0));
    // Merged ranges go out in records of at most 1026 ranges each, which is 2 + 1026 × 8 = 8 210
    // body bytes; 2 000 merges give records of 1026 and 974.
    for (size_t start = 0; start < m_merges.size(); start += 1026) {
        const size_t count = std::min<size_t>(1026, m_merges.size() - start);
        Body merged;
        merged.u16(quint16(count));
        for (size_t i = start; i < start + count; ++i)
            merged.u16(quint16(m_merges[i].row))
                .u16(quint16(m_merges[i].row))
                .u16(quint16(m_merges[i].first))
                .u16(quint16(m_merges[i].last));
        appendRecord(m_buffer, rtMergedCells, merged);
    }
    appendRecord(m_buffer, rtEof, Body());
    // A Workbook stream shorter than a big block would land in the compound document's mini stream; like
    // other writers whose files Excel opens, pad it with zeros after the last record.
    const qint64 written = gsf_output_size(m_stream) + m_buffer.size();
    if (written < minStreamSize)
        m_buffer.append(QByteArray(int(minStreamSize - written), '\0'));
    flush();
    // closeOutputs(true) turns a failed close into an exception, since only now is the file
    // complete.
    closeOutputs(true);
}

// Closes the Workbook stream, the compound document and the sink in that order, then releases
// them; with keep false it first marks the sink as failed and never throws, and with keep true it
// throws when any close failed.
void XlsSheetWriter::closeOutputs(bool keep)
{
    // Returns at once when nothing was opened or the outputs are already closed, which makes the
    // destructor's call after finish() do nothing.
    if (!m_sink)
        return;
    if (!keep)
        gsf_output_set_error(m_sink, 0, "cancelled");
    // errno is read right after the closes, before the unrefs can change it.
    errno = 0;
    const bool streamOk = gsf_output_close(m_stream);
    const bool compoundOk = gsf_output_close(GSF_OUTPUT(m_compound));
    // Closing the compound document closes its sink too.
    const bool sinkOk = gsf_output_is_closed(m_sink) || gsf_output_close(m_sink);
    const int errorNumber = errno;
    const bool ok = streamOk && compoundOk && sinkOk;
    // The members are reset before anything can throw, and the sink is kept until its error
    // message has been read.
    GsfOutput* sink = m_sink;
    g_object_unref(m_stream);
    g_object_unref(m_compound);
    m_stream = nullptr;
    m_compound = nullptr;
    m_sink = nullptr;
    const QString reason =
        !ok && gsf_output_error(sink) ? QString::fromUtf8(gsf_output_error(sink)->message) : QString();
    g_object_unref(sink);
    if (keep && !ok) {
        if (errorNumber != 0)
            throw FileSave::writeError(m_file.path(), errorNumber);
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(m_file.path(), reason));
    }
}

} // namespace kobri::grid
