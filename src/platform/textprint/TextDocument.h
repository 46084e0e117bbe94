#pragma once

#include "textprint/TextPrintSettings.h"

#include <QString>
#include <optional>
#include <vector>

namespace kobri::textprint
{

/// One accepted item: where its first character falls, in lines and default-pitch columns counted from 1.
struct TextItem {
    int line = 1;
    int column = 1; ///< start column, after right alignment
    QString text;
    int pitch = 17; ///< characters per inch the item prints at: 17 or 10
    Align align = Align::Left;

    bool operator==(const TextItem&) const = default;
};

/// One form of the job; items keep the order in which they were printed.
struct TextPage {
    std::vector<TextItem> items;

    /// The highest line holding an item, 0 for an empty page.
    int lastLine() const;
};

/// An item of a job by page and item index, both from 0.
struct TextPosition {
    int page = 0;
    int item = -1;

    bool operator==(const TextPosition&) const = default;
};

/**
 * @brief The page model of a text print job: the settings it was opened with and its pages.
 *
 * A job always has at least one page. Lines are not limited by the form length: an item below the
 * last line of the form stays in its page and outputs place it where the printer would.
 */
struct TextDocument {
    TextPrintSettings settings;
    std::vector<TextPage> pages{1};

    int defaultPitch() const { return int(settings.defaultFont); }
    /// The number of text rows a page needs: the form length, or more when an item lies below it.
    int rowCount(const TextPage& page) const;

    /// The next item after a position whose text contains the given text (case-insensitive), wrapping
    /// round to the first page; a position with item -1 searches its page from the start.
    std::optional<TextPosition> find(const QString& text, TextPosition after) const;
};

} // namespace kobri::textprint
