#pragma once

#include "textprint/Progress.h"
#include "textprint/TextDocument.h"

#include <QByteArray>

namespace kobri::textprint
{

/**
 * @brief The two dumps of a page model, for checking and archiving what a job printed.
 */
class DumpWriter
{
public:
    /**
     * @brief Plain text in UTF-8, one character per default-pitch column whatever the item's pitch.
     *
     * Each page is its form's lines (more when an item lies below the form), each line ending in "\n" with
     * trailing blanks removed; pages are separated by a form feed. A later item overwrites an earlier one
     * where they overlap.
     */
    static QByteArray text(const TextDocument& document, const ProgressFn& progress = {});

    /**
     * @brief The items as compact UTF-8 JSON, pages and items in job order, keys in this order:
     * {"pages":[{"items":[{"line":L,"column":C,"text":T,"pitch":17|10,"align":"L"|"R"}]}]},
     * C being the start column after alignment.
     */
    static QByteArray json(const TextDocument& document, const ProgressFn& progress = {});
};

} // namespace kobri::textprint
