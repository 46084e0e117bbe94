/*
 * Turns a static table of ColumnDefinition rows into the columns of a banded grid view. The bands
 * are added first, in the given order, so each definition's band number can refer to them; then
 * each row becomes one GridColumn, whose name is the view name followed by the row's name.
 */
#include "loads/ColumnDefinition.h"

#include "grid/BandedTableView.h"

namespace kobri::loads {

namespace {

grid::GridColumn gridColumn(const QString& viewName, const ColumnDefinition& definition)
{
    grid::GridColumn column;
    // The name and field are read as Latin-1, while the caption and display format are read as
    // UTF-8.
    column.name = viewName + QLatin1String(definition.name);
    column.caption = QString::fromUtf8(definition.caption);
    column.fieldName = QLatin1String(definition.field);
    column.band = definition.band;
    column.width = definition.width;
    if (definition.displayFormat)
        column.displayFormat = QString::fromUtf8(definition.displayFormat);
    // The footer is always a sum; a null field or format in it becomes an empty Latin-1 string.
    if (definition.footer)
        column.footer = {grid::SummaryKind::Sum, QLatin1String(definition.footer->field),
                         QLatin1String(definition.footer->format)};
    // A hidden column is neither visible nor customizable, so the user cannot bring it back among
    // the columns to show.
    column.visible = !definition.hidden;
    column.customizable = !definition.hidden;
    return column;
}

} // namespace

void addBandedColumns(grid::BandedTableView& grid, const QString& viewName, std::initializer_list<const char*> bands,
                      std::span<const ColumnDefinition> columns)
{
    for (const char* band : bands)
        grid.addBand(QString::fromUtf8(band));
    for (const ColumnDefinition& definition : columns)
        grid.addColumn(gridColumn(viewName, definition));
}

} // namespace kobri::loads
