#pragma once

#include "errors/InconsistencyReport.h"
#include "report/PageModel.h"
#include "report/TablePipeline.h"

#include <vector>

namespace kobri::report::test
{

using kobri::errors::inconsistencyColumns;
using kobri::errors::inconsistencyReport;

/// Placed items of a page made from the definition item of that name, in page order.
inline std::vector<const PlacedItem*> named(const PageModel& model, const ReportPage& page, const QString& name)
{
    std::vector<const PlacedItem*> out;
    for (const PlacedItem& item : page.items) {
        if (model.styleOf(item).name == name)
            out.push_back(&item);
    }
    return out;
}

inline const PlacedItem* withText(const ReportPage& page, const QString& text)
{
    for (const PlacedItem& item : page.items) {
        if (item.text == text)
            return &item;
    }
    return nullptr;
}

/// A record of the inconsistency report with the given description.
inline QStringList record(int i, const QString& description = QStringLiteral("Conta contábil inexistente"))
{
    return {QString::number(i % 3 + 1), QStringLiteral("05/03/2024"),    QString::number(1000 + i),
            QStringLiteral("NF-e"),     QStringLiteral("DOC-%1").arg(i), description};
}

inline TablePipeline records(int count)
{
    TablePipeline table(inconsistencyColumns());
    for (int i = 0; i < count; ++i)
        table.addRow(record(i));
    return table;
}

} // namespace kobri::report::test
