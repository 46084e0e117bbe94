#pragma once

#include "report/ReportItem.h"

#include <vector>

namespace kobri::report
{

/// @brief Paper and margins in millimetres (A4 portrait by default) and the name of the print job.
struct PageSetup {
    double width = 210.079;
    double height = 296.863;
    double marginTop = 6.35;
    double marginLeft = 6.35;
    double marginRight = 6.35;
    double marginBottom = 19.05;
    QString documentName = QStringLiteral("Report");
};

/// @brief A band: its design height in millimetres and its items.
struct ReportBand {
    double height = 0;
    std::vector<ReportItem> items;
};

/**
 * @brief What a report prints: the page, a header band on top of every page, a detail band per record,
 * a footer band at the bottom of every page and a summary band once after the last record (labels and lines only).
 */
struct ReportDefinition {
    PageSetup page;
    ReportBand header;
    ReportBand detail;
    ReportBand footer;
    ReportBand summary;

    /// The item of that name in any band. @throws ReportError when there is none.
    ReportItem& item(const QString& name);
};

} // namespace kobri::report
