#pragma once

#include "textprint/TextDocument.h"

namespace kobri::textprint
{

/**
 * @brief Builds the page model of one print job: open, items at line and column, new pages.
 *
 * Items whose line or column is below 1 or 1000 or more, or whose column exceeds the settings'
 * columns, are dropped silently; lines are not limited by the form length. Empty text prints nothing.
 */
class TextJob
{
public:
    /// Starts an empty job at page 1 with a copy of the settings; a job already open is discarded.
    void open(const TextPrintSettings& settings);
    bool isOpen() const { return m_open; }

    /// Following items go to the next page. @throws TextPrintError when the job is not open.
    void newPage();

    /// A left-aligned item: the text starts at the column. @returns whether an item was added.
    /// @throws TextPrintError when the job is not open.
    bool print(int line, int column, const QString& text, ItemFont font = ItemFont::Default);

    /// A right-aligned item: it starts rightAlignedWidth() columns before the given column, but at least at 1.
    /// @returns whether an item was added. @throws TextPrintError when the job is not open.
    bool printRight(int line, int column, const QString& text, ItemFont font = ItemFont::Default);

    /// The model so far (also after close, until the next open).
    const TextDocument& document() const { return m_document; }
    /// Ends the job; the model stays readable through document().
    void close() { m_open = false; }

    /// Width factor k of a font relative to the default pitch: 10000 for the default font; with a 17-cpi
    /// default, 17000 for 10 cpi and 9942 for explicit 17 cpi (taken as 17.1 cpi).
    static int widthFactor(ItemFont font, FontSize defaultFont);

    /// Width, in default-pitch columns, of a right-aligned text of the given length:
    /// round((k × L − 4900) ÷ 10000) for L ≥ 2, round(k × L ÷ 10000) for L of 0 or 1, rounding half to even.
    static int rightAlignedWidth(int length, ItemFont font, FontSize defaultFont);

private:
    bool add(int line, int column, int start, const QString& text, ItemFont font, Align align);
    void requireOpen() const;

    TextDocument m_document;
    bool m_open = false;
};

} // namespace kobri::textprint
