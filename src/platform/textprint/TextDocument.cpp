/*
 * Derives a page's row count from the form length and its lowest item, and searches items in a
 * ring of pages that begins just after a given position.
 */
#include "textprint/TextDocument.h"

#include <algorithm>

namespace kobri::textprint
{

int TextPage::lastLine() const
{
    int last = 0;
    for (const TextItem& item : items)
        last = std::max(last, item.line);
    return last;
}

int TextDocument::rowCount(const TextPage& page) const
{
    return std::max({0, settings.lines, page.lastLine()});
}

std::optional<TextPosition> TextDocument::find(const QString& text, TextPosition after) const
{
    if (text.isEmpty() || pages.empty())
        return std::nullopt;
    const int pageCount = int(pages.size());
    // Pages from the starting one round to it again, so that items before the start are found last.
    for (int step = 0; step <= pageCount; ++step) {
        const int page = (after.page + step) % pageCount;
        const std::vector<TextItem>& items = pages[size_t(page)].items;
        const int first = step == 0 ? after.item + 1 : 0;
        // The final step revisits the start page, up to and including the start item; e.g. 3 pages
        // from {1, 2}: page 1 from item 3, pages 2 and 0, then page 1 items 0 to 2.
        const int end = step == pageCount ? std::min(after.item + 1, int(items.size())) : int(items.size());
        for (int item = first; item < end; ++item) {
            if (items[size_t(item)].text.contains(text, Qt::CaseInsensitive))
                return TextPosition{page, item};
        }
    }
    return std::nullopt;
}

} // namespace kobri::textprint
