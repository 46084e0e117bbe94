/*
 * Finds a report item by name across the bands.
 */
#include "report/ReportDefinition.h"

#include "report/ReportError.h"

namespace kobri::report
{

ReportItem& ReportDefinition::item(const QString& name)
{
    // Bands are searched header, detail, footer, summary; with duplicate names the first match
    // wins.
    for (ReportBand* band : {&header, &detail, &footer, &summary}) {
        for (ReportItem& candidate : band->items) {
            if (candidate.name == name)
                return candidate;
        }
    }
    throw ReportError(QStringLiteral("Item '%1' não encontrado no relatório.").arg(name));
}

} // namespace kobri::report
