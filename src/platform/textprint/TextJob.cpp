/*
 * Builds a TextDocument once open() has run: print and printRight both go through add(), which
 * range-checks the item and stores its printed pitch. printRight first turns the text length into
 * default-pitch columns with a width factor in ten-thousandths.
 */
#include "textprint/TextJob.h"

#include "textprint/TextPrintError.h"

#include <algorithm>
#include <cmath>

namespace kobri::textprint
{

namespace
{

constexpr int kLimit = 1000;

/// Characters per inch a font is measured at; the kit takes an explicit 17 cpi as 17.1.
double measuredPitch(ItemFont font, FontSize defaultFont)
{
    switch (font) {
    case ItemFont::Default:
        return double(defaultFont);
    case ItemFont::Cpi10:
        return 10.0;
    case ItemFont::Cpi17:
        return 17.1;
    }
    return double(defaultFont);
}

int printedPitch(ItemFont font, FontSize defaultFont)
{
    switch (font) {
    case ItemFont::Default:
        return int(defaultFont);
    case ItemFont::Cpi10:
        return 10;
    case ItemFont::Cpi17:
        return 17;
    }
    return int(defaultFont);
}

/// n ÷ 10000 rounded to the nearest integer, halves to even, as the host's Round does.
int roundTenThousandths(qint64 n)
{
    qint64 quotient = n / 10000;
    const qint64 remainder = n % 10000;
    // Example: 15000 has remainder 5000 and odd quotient 1, so it gives 2; 25000 has even quotient
    // 2 and stays at 2.
    if (remainder > 5000 || (remainder == 5000 && quotient % 2 != 0))
        ++quotient;
    return int(quotient);
}

} // namespace

int TextJob::widthFactor(ItemFont font, FontSize defaultFont)
{
    if (font == ItemFont::Default)
        return 10000;
    // With a 10-cpi default, 10 cpi gives 10000 and explicit 17 cpi gives 10/17.1 × 10000 ≈ 5848,
    // so that item is narrower than a default column.
    return int(std::lround(double(defaultFont) / measuredPitch(font, defaultFont) * 10000.0));
}

int TextJob::rightAlignedWidth(int length, ItemFont font, FontSize defaultFont)
{
    const qint64 scaled = qint64(widthFactor(font, defaultFont)) * length;
    // Example: 5 characters at 10 cpi under a 17-cpi default: 17000 × 5 = 85000, minus 4900 is
    // 80100, which rounds to 8 columns.
    return roundTenThousandths(length >= 2 ? scaled - 4900 : scaled);
}

void TextJob::open(const TextPrintSettings& settings)
{
    // Replacing the whole document also resets pages to a single empty one.
    m_document = TextDocument{settings};
    m_open = true;
}

void TextJob::newPage()
{
    requireOpen();
    m_document.pages.emplace_back();
}

bool TextJob::print(int line, int column, const QString& text, ItemFont font)
{
    return add(line, column, column, text, font, Align::Left);
}

bool TextJob::printRight(int line, int column, const QString& text, ItemFont font)
{
    const int width = rightAlignedWidth(int(text.size()), font, m_document.settings.defaultFont);
    // A text wider than the column would start before column 1, so the start is clamped; the range
    // check in add() still uses the given column.
    return add(line, column, std::max(1, column - width), text, font, Align::Right);
}

bool TextJob::add(int line, int column, int start, const QString& text, ItemFont font, Align align)
{
    requireOpen();
    const bool inRange =
        line >= 1 && line < kLimit && column >= 1 && column < kLimit && column <= m_document.settings.columns;
    if (!inRange || text.isEmpty())
        return false;
    m_document.pages.back().items.push_back(
        TextItem{line, start, text, printedPitch(font, m_document.settings.defaultFont), align});
    return true;
}

void TextJob::requireOpen() const
{
    if (!m_open)
        throw TextPrintError(QStringLiteral("O trabalho de impressão não foi aberto."));
}

} // namespace kobri::textprint
