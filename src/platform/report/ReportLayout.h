#pragma once

#include "report/PageModel.h"
#include "report/Pipeline.h"
#include "report/TextMeasurer.h"

#include <QDate>

namespace kobri::report
{

/**
 * @brief The layout pass: turns a definition and the records of a pipeline into pages of placed items.
 *
 * Every page gets the header band at its top margin and the footer band just above its bottom margin.
 * Detail bands follow one another below the header, then the summary band; a band that does not fit above the
 * footer goes to the next page, and a band taller than a whole page is split between lines onto as many pages as
 * needed.
 */
class ReportLayout
{
public:
    ReportLayout(const ReportDefinition& definition, const TextMeasurer& measurer);

    /**
     * @brief Lays out all records. @p today is what date system variables print ("dd/mm/yyyy").
     * @throws ReportError when a data field is outside the detail band or names a field the pipeline lacks.
     */
    PageModel run(Pipeline& data, const QDate& today);

private:
    /// A band made for one record: items relative to the band's top left corner, and its stretched height.
    struct BandInstance {
        double height = 0;
        std::vector<PlacedItem> items;
    };

    void addStyles(const ReportBand& band);
    void resolveFields(const Pipeline& data);
    BandInstance instance(const ReportBand& band, int firstStyle, const Pipeline* data, int record) const;
    QString textOf(const ReportItem& item, int style, const Pipeline* data, int record) const;
    double placeLines(const ReportItem& item, int style, const QString& text, BandInstance& out) const;
    PlacedItem singleLine(const ReportItem& item, int style, QString text) const;
    QString cutToWidth(const QString& text, const ReportItem& item) const;

    void startPage();
    void finishPage();
    void placeDetail(BandInstance band);
    void putDetail(const BandInstance& band);
    void append(const BandInstance& band, double top);
    static BandInstance splitOff(BandInstance& band, double room);
    double footerTop() const;

    const ReportDefinition& m_definition;
    const TextMeasurer& m_measurer;
    std::vector<const ReportItem*> m_sources; // definition item of each style
    std::vector<int> m_fieldColumns;          // pipeline field of each style, -1 when none
    int m_detailStyles = 0;
    int m_footerStyles = 0;
    int m_summaryStyles = 0;

    QString m_today;
    PageModel m_model;
    BandInstance m_header;
    BandInstance m_footer;
    double m_y = 0;
    bool m_pageHasDetail = false;
};

} // namespace kobri::report
