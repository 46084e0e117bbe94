/*
 * Encodes a text document as an ESC/P byte stream. The header sets up the printer once; then one
 * `PageEncoder` appends every page, in order, once per copy. The encoder remembers the pitch last
 * selected, so it emits a pitch command only when the pitch changes, and it forgets the pitch at
 * each page.
 */
#include "textprint/EscPWriter.h"

#include "textprint/Transliteration.h"

#include <algorithm>

namespace kobri::textprint
{

namespace
{

constexpr char ESC = 0x1B;
constexpr char CR = 0x0D;
constexpr char LF = 0x0A;
constexpr char FF = 0x0C;
constexpr char SI = 0x0F;  // condensed on
constexpr char DC2 = 0x12; // condensed off
// The largest form length that ESC C takes as a line count.
constexpr int kMaxFormLines = 127;

QByteArray header(const TextPrintSettings& settings)
{
    QByteArray out;
    out += ESC;
    out += '@';
    out += ESC;
    out += settings.linesPerInch == LinesPerInch::Seis ? '2' : '0';
    out += ESC;
    out += 'C';
    if (settings.lines >= 1 && settings.lines <= kMaxFormLines) {
        out += char(settings.lines);
    } else {
        // Longer forms are given in whole inches.
        const int lpi = int(settings.linesPerInch);
        out += char(0);
        // Other lengths are rounded up to whole inches and kept within 1..22. Example: 132 lines
        // at 6 lpi give (132 + 5) / 6 = 22; 0 lines give 0, raised to 1.
        out += char(std::clamp((settings.lines + lpi - 1) / lpi, 1, 22));
    }
    return out;
}

class PageEncoder
{
public:
    PageEncoder(const TextDocument& document, QByteArray& out) : m_document(document), m_out(out) {}

    void encode(const TextPage& page)
    {
        std::vector<const TextItem*> items;
        items.reserve(page.items.size());
        for (const TextItem& item : page.items)
            items.push_back(&item);
        // The paper only moves forward, so items are sorted by line and then column; the stable
        // sort keeps job order among equal positions.
        std::stable_sort(items.begin(), items.end(), [](const TextItem* a, const TextItem* b) {
            return a->line != b->line ? a->line < b->line : a->column < b->column;
        });
        int line = 1;
        m_pitch = 0; // every form selects its pitches afresh, so that it prints the same alone
        for (const TextItem* item : items) {
            if (item->line > line) {
                m_out += CR;
                m_out += QByteArray(item->line - line, LF);
                line = item->line;
            }
            encodeItem(*item);
        }
        m_out += CR;
        m_out += FF;
    }

private:
    void encodeItem(const TextItem& item)
    {
        const int position = EscPWriter::horizontalPosition(item.column, m_document.defaultPitch());
        m_out += ESC;
        m_out += '$';
        // The position is sent as two bytes, low byte first.
        m_out += char(position & 0xFF);
        m_out += char(position >> 8);
        if (item.pitch != m_pitch) {
            m_out += ESC;
            m_out += 'P';
            m_out += item.pitch == 17 ? SI : DC2;
            m_pitch = item.pitch;
        }
        // The text bytes follow the accents setting: transliterated to ASCII, or encoded as
        // Latin-1.
        m_out += m_document.settings.accents == Accents::Transliterate ? transliterateToAscii(item.text)
                                                                       : encodeLatin1(item.text);
    }

    const TextDocument& m_document;
    QByteArray& m_out;
    int m_pitch = 0;
};

} // namespace

int EscPWriter::horizontalPosition(int column, int defaultPitch)
{
    // (column - 1) columns of 1/defaultPitch inch, in 1/60 inch, rounded to nearest by adding half
    // the divisor. Example: column 11 at 10 cpi gives (1200 + 10) / 20 = 60; column 2 at 17 cpi
    // gives 137 / 34 = 4.
    return ((column - 1) * 120 + defaultPitch) / (2 * defaultPitch);
}

QByteArray EscPWriter::write(const TextDocument& document, const ProgressFn& progress)
{
    QByteArray out = header(document.settings);
    PageEncoder encoder(document, out);
    // At least one copy; `total` counts the pages of all copies.
    const int copies = std::max(1, document.settings.copies);
    const int total = copies * int(document.pages.size());
    int done = 0;
    for (int copy = 0; copy < copies; ++copy) {
        for (const TextPage& page : document.pages) {
            encoder.encode(page);
            if (progress)
                progress(++done, total);
        }
    }
    return out;
}

} // namespace kobri::textprint
