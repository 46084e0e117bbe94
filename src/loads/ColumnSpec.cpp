/*
 * Performs the same conversion for ColumnSpec tables: the bands first, in order, then one
 * GridColumn per spec, whose name is the view name plus the spec's name.
 */
#include "loads/ColumnSpec.h"

#include "grid/BandedTableView.h"

namespace kobri::loads {

namespace {

grid::GridColumn gridColumn(const QString& viewName, const ColumnSpec& spec)
{
    grid::GridColumn column;
    // For example, the view View_Romaneio and the name DATA give View_RomaneioDATA.
    column.name = viewName + QLatin1String(spec.name);
    column.caption = QString::fromUtf8(spec.caption);
    column.fieldName = QLatin1String(spec.field);
    column.band = spec.band;
    column.width = spec.width;
    if (spec.displayFormat)
        column.displayFormat = QString::fromUtf8(spec.displayFormat);
    if (spec.footer)
        column.footer = {grid::SummaryKind::Sum, QLatin1String(spec.footer->field), QLatin1String(spec.footer->format)};
    // The hidden flag turns off both visibility and customization.
    column.visible = !spec.hidden;
    column.customizable = !spec.hidden;
    return column;
}

} // namespace

void addBandedColumns(grid::BandedTableView& grid, const QString& viewName, std::initializer_list<const char*> bands,
                      std::span<const ColumnSpec> columns)
{
    for (const char* band : bands)
        grid.addBand(QString::fromUtf8(band));
    for (const ColumnSpec& spec : columns)
        grid.addColumn(gridColumn(viewName, spec));
}

} // namespace kobri::loads
