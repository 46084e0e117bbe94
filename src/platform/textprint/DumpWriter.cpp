/*
 * Produces the two dumps of a text document. The plain-text one paints each item into a grid of
 * rows at its 1-based line and column; the JSON one is written byte by byte. Both walk the pages
 * in order and report progress after each page as (pages done, total).
 */
#include "textprint/DumpWriter.h"

#include <utility>

namespace kobri::textprint
{

namespace
{

QString pageText(const TextDocument& document, const TextPage& page)
{
    // The row count comes from the document, and an item's line L is stored in row L - 1.
    std::vector<QString> rows(size_t(document.rowCount(page)));
    for (const TextItem& item : page.items) {
        QString& row = rows[size_t(item.line - 1)];
        const qsizetype end = item.column - 1 + item.text.size();
        // The row is padded with blanks up to the item's end. Example: column 5 with "abc" gives
        // end 7, and characters 4..6 are overwritten.
        if (row.size() < end)
            row.resize(end, QLatin1Char(' '));
        row.replace(item.column - 1, item.text.size(), item.text);
    }
    QString text;
    for (QString& row : rows) {
        qsizetype length = row.size();
        while (length > 0 && row.at(length - 1) == QLatin1Char(' '))
            --length;
        text += QStringView(row).left(length);
        text += QLatin1Char('\n');
    }
    return text;
}

void appendJsonString(QByteArray& out, const QString& text)
{
    out += '"';
    // Escaping works on UTF-8 bytes. Bytes of multibyte characters are 0x80 or above, so they pass
    // through unchanged.
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20)
                out += QByteArrayLiteral("\\u00") + QByteArray::number(byte, 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    out += '"';
}

void appendItem(QByteArray& out, const TextItem& item)
{
    out += "{\"line\":" + QByteArray::number(item.line);
    out += ",\"column\":" + QByteArray::number(item.column);
    out += ",\"text\":";
    appendJsonString(out, item.text);
    out += ",\"pitch\":" + QByteArray::number(item.pitch);
    out += item.align == Align::Right ? ",\"align\":\"R\"}" : ",\"align\":\"L\"}";
}

} // namespace

QByteArray DumpWriter::text(const TextDocument& document, const ProgressFn& progress)
{
    QByteArray out;
    const int total = int(document.pages.size());
    for (int i = 0; i < total; ++i) {
        // Form feeds go between pages only, not after the last one.
        if (i > 0)
            out += '\f';
        out += pageText(document, document.pages[size_t(i)]).toUtf8();
        if (progress)
            progress(i + 1, total);
    }
    return out;
}

QByteArray DumpWriter::json(const TextDocument& document, const ProgressFn& progress)
{
    QByteArray out = "{\"pages\":[";
    const int total = int(document.pages.size());
    for (int i = 0; i < total; ++i) {
        out += i > 0 ? ",{\"items\":[" : "{\"items\":[";
        bool first = true;
        for (const TextItem& item : document.pages[size_t(i)].items) {
            // `std::exchange` returns the old flag, so a comma goes before every item but the
            // first.
            if (!std::exchange(first, false))
                out += ',';
            appendItem(out, item);
        }
        out += "]}";
        if (progress)
            progress(i + 1, total);
    }
    out += "]}";
    return out;
}

} // namespace kobri::textprint
