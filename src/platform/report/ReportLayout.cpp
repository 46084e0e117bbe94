/*
 * Lays out a report definition over the records of a pipeline and returns a model of pages holding
 * placed items. `run` first registers every item of the header, detail, footer and summary bands,
 * in that order, as a style: its index is its position in both `m_model.styles` and `m_sources`.
 * It then maps field items to pipeline columns, builds the header and footer once, and hands each
 * record's detail band, then the summary band, to `placeDetail`. `placeDetail` opens new pages and
 * splits over-tall bands. `append` moves band-relative items onto the current page and gives page
 * numbers their text.
 */
#include "report/ReportLayout.h"

#include "report/LineBreaker.h"
#include "report/ReportError.h"

#include <QRegularExpression>
#include <algorithm>

namespace kobri::report
{

namespace
{

// Slack for floating-point comparisons, so that a band or text exactly as large as its room still
// counts as fitting.
constexpr double kTolerance = 1e-6;

bool readsField(const ReportItem& item)
{
    return item.kind == ItemKind::DataField || item.kind == ItemKind::MultiLineField;
}

bool isPageNumber(const ReportItem& item)
{
    return item.kind == ItemKind::SystemVariable && item.variable == SystemVariable::PageNumber;
}

} // namespace

ReportLayout::ReportLayout(const ReportDefinition& definition, const TextMeasurer& measurer)
    : m_definition(definition), m_measurer(measurer)
{
}

PageModel ReportLayout::run(Pipeline& data, const QDate& today)
{
    // Clears what a previous run left, since the model is moved out at the end.
    m_model = PageModel{m_definition.page, {}, {}};
    m_sources.clear();
    addStyles(m_definition.header);
    // The style ranges follow the band order. Example: with 2 header items, 3 detail items, 1
    // footer item and 1 summary item, detail styles are 2..4, the footer's is 5 and the summary's
    // is 6.
    m_detailStyles = int(m_sources.size());
    addStyles(m_definition.detail);
    m_footerStyles = int(m_sources.size());
    addStyles(m_definition.footer);
    m_summaryStyles = int(m_sources.size());
    addStyles(m_definition.summary);

    // Opened before field names are looked up and records are counted.
    data.open();
    resolveFields(data);
    m_today = today.toString(QStringLiteral("dd/MM/yyyy"));
    // Header and footer are built once, with no record; page-number items among them get their
    // text per page in `append`.
    m_header = instance(m_definition.header, 0, nullptr, -1);
    m_footer = instance(m_definition.footer, m_footerStyles, nullptr, -1);

    // A page is opened even with no records, so an empty source still gives one page with header
    // and footer.
    startPage();
    const int count = data.recordCount();
    for (int record = 0; record < count; ++record)
        placeDetail(instance(m_definition.detail, m_detailStyles, &data, record));
    if (!m_definition.summary.items.empty())
        placeDetail(instance(m_definition.summary, m_summaryStyles, nullptr, -1));
    // The last page's footer; earlier pages get theirs when `placeDetail` moves on.
    finishPage();
    return std::move(m_model);
}

void ReportLayout::addStyles(const ReportBand& band)
{
    for (const ReportItem& item : band.items) {
        m_model.styles.push_back({item.name, item.kind, item.font, item.alignment, item.lineWeight});
        // These pointers reach into the definition's items, which must stay unchanged while the
        // layout runs.
        m_sources.push_back(&item);
    }
}

void ReportLayout::resolveFields(const Pipeline& data)
{
    m_fieldColumns.assign(m_sources.size(), -1);
    for (int style = 0; style < int(m_sources.size()); ++style) {
        const ReportItem& item = *m_sources[size_t(style)];
        if (!readsField(item))
            continue;
        // Only styles in [`m_detailStyles`, `m_footerStyles`) may read fields, which lets `textOf`
        // use the record data without a null check.
        if (style < m_detailStyles || style >= m_footerStyles) // header, footer and summary print no field
            throw ReportError(QStringLiteral("O campo '%1' só pode estar na banda de detalhe.").arg(item.fieldName));
        m_fieldColumns[size_t(style)] = data.fieldIndex(item.fieldName);
        if (m_fieldColumns[size_t(style)] < 0)
            throw ReportError(
                QStringLiteral("Campo '%1' não encontrado na fonte de dados do relatório.").arg(item.fieldName));
    }
}

// --- bands ---------------------------------------------------------------------------------------

ReportLayout::BandInstance ReportLayout::instance(const ReportBand& band, int firstStyle, const Pipeline* data,
                                                  int record) const
{
    BandInstance out{band.height, {}};
    for (size_t i = 0; i < band.items.size(); ++i) {
        const ReportItem& item = band.items[i];
        const int style = firstStyle + int(i);
        const QString text = textOf(item, style, data, record);
        if (item.kind == ItemKind::MultiLineField) {
            // the band grows by what the item grows, keeping the room it had below the item
            const double roomBelow = std::max(0.0, band.height - item.rect.bottom());
            out.height = std::max(out.height, item.rect.top() + placeLines(item, style, text, out) + roomBelow);
        } else
            out.items.push_back(singleLine(item, style, text));
    }
    return out;
}

QString ReportLayout::textOf(const ReportItem& item, int style, const Pipeline* data, int record) const
{
    switch (item.kind) {
    case ItemKind::Label:
        return item.text;
    case ItemKind::DataField:
    case ItemKind::MultiLineField:
        // `data` is non-null here because `resolveFields` allows field items only in the detail
        // band, the one instance built with a pipeline.
        return data->text(record, m_fieldColumns[size_t(style)]);
    case ItemKind::SystemVariable:
        return item.variable == SystemVariable::CurrentDate ? m_today : QString(); // page numbers: see append()
    case ItemKind::Line:
        break;
    }
    return {};
}

/// Places one item per line and returns the height they take, at least the item's own.
double ReportLayout::placeLines(const ReportItem& item, int style, const QString& text, BandInstance& out) const
{
    const QStringList lines = LineBreaker(m_measurer, item.font, item.rect.width()).lines(text);
    const double lineHeight = m_measurer.lineHeight(item.font);
    for (int i = 0; i < lines.size(); ++i) {
        // Lines stack one `lineHeight` apart from the item's top, all as wide as the item.
        const QRectF rect(item.rect.left(), item.rect.top() + i * lineHeight, item.rect.width(), lineHeight);
        out.items.push_back({rect, lines[i], style});
    }
    // Example: 3 lines of height 4 in an item 5 high take max(5, 12) = 12.
    return std::max(item.rect.height(), lines.size() * lineHeight);
}

PlacedItem ReportLayout::singleLine(const ReportItem& item, int style, QString text) const
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // The pattern matches "\r\n" before the single characters, so a CRLF becomes one space, not
    // two.
    if (text.contains(u'\n') || text.contains(u'\r'))
        text.replace(lineBreak, QStringLiteral(" "));
    QRectF rect = item.rect;
    if (item.kind == ItemKind::Line)
        return {rect, {}, style};
    if (!item.autoSize)
        return {rect, cutToWidth(text, item), style};

    // Auto-sized items take the width of their text, anchored by alignment. Example: box 10..40
    // and text width 12 gives 28..40 when right-aligned, 19..31 when centred, 10..22 otherwise.
    const double width = m_measurer.width(text, item.font);
    if (item.alignment & Qt::AlignRight)
        rect.setLeft(rect.right() - width);
    else if (item.alignment & Qt::AlignHCenter)
        rect = QRectF(rect.center().x() - width / 2, rect.top(), width, rect.height());
    else
        rect.setWidth(width);
    return {rect, text, style};
}

/// The part of a text that shows in the item's box: the start of it, or its end when right-aligned.
QString ReportLayout::cutToWidth(const QString& text, const ReportItem& item) const
{
    const double room = item.rect.width() + kTolerance;
    if (m_measurer.width(text, item.font) <= room)
        return text;
    const bool keepEnd = item.alignment & Qt::AlignRight;
    auto part = [&](qsizetype n) { return keepEnd ? text.right(n) : text.left(n); };
    qsizetype fits = 0;
    qsizetype tooWide = text.size();
    // Binary search on the character count: part(fits) always fits and part(tooWide) never does.
    // Example: 10 characters of which 6 fit give middles 5 (fits), 7 (too wide) and 6 (fits),
    // ending at 6.
    while (tooWide - fits > 1) {
        const qsizetype middle = (fits + tooWide) / 2;
        (m_measurer.width(part(middle), item.font) <= room ? fits : tooWide) = middle;
    }
    return part(fits);
}

// --- pages ---------------------------------------------------------------------------------------

double ReportLayout::footerTop() const
{
    const PageSetup& page = m_definition.page;
    // Measured from the top edge of the page. Example: height 297, bottom margin 10 and footer 15
    // give 272.
    return page.height - page.marginBottom - m_definition.footer.height;
}

void ReportLayout::startPage()
{
    // Page numbers count from 1.
    m_model.pages.push_back({int(m_model.pages.size()) + 1, {}});
    append(m_header, m_definition.page.marginTop);
    m_y = m_definition.page.marginTop + m_definition.header.height;
    m_pageHasDetail = false;
}

void ReportLayout::finishPage()
{
    append(m_footer, footerTop());
}

void ReportLayout::placeDetail(BandInstance band)
{
    while (true) {
        const double room = footerTop() - m_y;
        if (band.height <= room + kTolerance) {
            putDetail(band);
            return;
        }
        // Splitting only on a page without detail keeps a band whole whenever a fresh page can
        // hold it.
        if (!m_pageHasDetail) {
            // Taller than the room of an empty page: print what fits here and go on with the rest.
            BandInstance rest = splitOff(band, room);
            putDetail(band);
            // Nothing moved into the rest, so the whole band is already on this page.
            if (rest.items.empty())
                return;
            band = std::move(rest);
        }
        finishPage();
        startPage();
    }
}

void ReportLayout::putDetail(const BandInstance& band)
{
    append(band, m_y);
    m_y += band.height;
    m_pageHasDetail = true;
}

/// Moves the items that do not fit in @p room (and those below them) into a band of their own.
ReportLayout::BandInstance ReportLayout::splitOff(BandInstance& band, double room)
{
    double cut = band.height;
    for (const PlacedItem& item : band.items) {
        if (item.rect.bottom() > room + kTolerance)
            cut = std::min(cut, item.rect.top());
    }
    if (cut <= kTolerance) {
        // An item at the very top is taller than the page: it is printed anyway, overflowing.
        cut = band.height;
        for (const PlacedItem& item : band.items) {
            // With the overflowing item at the very top, the cut moves to the next item down, so
            // at least one item stays here. If every item starts at the top, the rest is empty and
            // `placeDetail` stops.
            if (item.rect.top() > kTolerance)
                cut = std::min(cut, item.rect.top());
        }
    }
    // The cut is above zero here, so each rest is shorter than its band and `placeDetail`'s loop
    // ends.
    BandInstance rest{band.height - cut, {}};
    auto moves = [&](const PlacedItem& item) { return item.rect.top() >= cut - kTolerance; };
    for (const PlacedItem& item : band.items) {
        // Moved items are shifted up by the cut, so they stay relative to the rest band's top.
        if (moves(item))
            rest.items.push_back({item.rect.translated(0, -cut), item.text, item.style});
    }
    std::erase_if(band.items, moves);
    band.height = cut;
    return rest;
}

/// Copies a band's items onto the current page with its top at @p top; page numbers get their text here.
void ReportLayout::append(const BandInstance& band, double top)
{
    ReportPage& page = m_model.pages.back();
    const QPointF offset(m_definition.page.marginLeft, top);
    for (const PlacedItem& item : band.items) {
        const ReportItem& source = *m_sources[size_t(item.style)];
        PlacedItem placed = item;
        if (isPageNumber(source)) {
            // The page number is laid out again from its definition item, so auto-size and
            // alignment fit the number's width. It keeps the instance's vertical position, which a
            // split may have shifted.
            placed = singleLine(source, item.style, QString::number(page.number));
            placed.rect.moveTop(item.rect.top());
        }
        placed.rect.translate(offset);
        page.items.push_back(std::move(placed));
    }
}

} // namespace kobri::report
