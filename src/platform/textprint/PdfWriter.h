#pragma once

#include "textprint/Progress.h"
#include "textprint/TextDocument.h"

#include <QByteArray>

namespace kobri::textprint
{

/**
 * @brief Turns a page model into a PDF that shows each form as the printer fills it.
 *
 * Every page is the form plus its margins, placed as PageRenderer places it for the preview and the system
 * printer. Text is set in the standard Courier face of the job's style (Courier, Courier-Bold,
 * Courier-Oblique, Courier-BoldOblique), which every PDF reader carries and so is not embedded, with the
 * printer's ISO 8859-1 letters: each character falls one pitch after the previous one, a pitch narrower than
 * the face squeezing it sideways as the printer's condensed mode does. An underlined style draws a rule under
 * each item. The job title becomes the document's title.
 */
class PdfWriter
{
public:
    static QByteArray write(const TextDocument& document, const ProgressFn& progress = {});
};

} // namespace kobri::textprint
