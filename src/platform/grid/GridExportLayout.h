#pragma once

#include "db/Field.h"
#include "format/DisplayFormat.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace kobri::db
{
class Query;
}

namespace kobri::grid
{

/// One column as exported: what the grid shows in it, resolved against the open dataset.
struct ExportColumn {
    QString name; ///< the grid column's component name
    QString caption;
    QString band;   ///< caption of its band; empty without bands
    int bandIndex = -1; ///< which band: two bands may bear the same caption
    int field = -1; ///< dataset field, -1 when the dataset has none (empty cells)
    db::FieldType type = db::FieldType::Unknown;
    format::DisplayFormat format;
    int widthPixels = 64;
    QVariant footerValue; ///< null when the column has no footer summary
    QString footerFormat;
    QString footerText; ///< the footer summary as the grid shows it
};

/// A snapshot of a grid for export: visible columns in header order, dataset rows in the order shown.
struct GridExportLayout {
    const db::Query* dataset = nullptr;
    bool bands = false;
    bool footer = false;
    std::vector<ExportColumn> columns;
    std::vector<int> rows;
};

} // namespace kobri::grid
