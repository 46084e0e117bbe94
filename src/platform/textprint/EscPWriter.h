#pragma once

#include "textprint/Progress.h"
#include "textprint/TextDocument.h"

#include <QByteArray>

namespace kobri::textprint
{

/**
 * @brief Turns a page model into the byte stream of an ESC/P dot-matrix printer.
 *
 * The stream resets the printer (ESC @), sets the line spacing (ESC 2 for 6 lpi, ESC 0 for 8 lpi) and the
 * form length in lines (ESC C n). Each page starts at the top of its form; the paper advances with line
 * feeds to each line that holds items, and every item is placed with an absolute horizontal position
 * (ESC $, in 1/60 inch from the left margin). An item selects its pitch when it differs from the previous
 * item's on the same page (ESC P SI for condensed 17 cpi, ESC P DC2 for 10 cpi). A form feed ends every
 * page, so the next job starts on a fresh form. The whole job repeats for each copy.
 */
class EscPWriter
{
public:
    static QByteArray write(const TextDocument& document, const ProgressFn& progress = {});

    /// Absolute horizontal position of a column, in 1/60 inch, for a default pitch in cpi.
    static int horizontalPosition(int column, int defaultPitch);
};

} // namespace kobri::textprint
