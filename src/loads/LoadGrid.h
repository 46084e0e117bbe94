#pragma once

namespace kobri::grid
{
class BandedTableView;
}

namespace kobri::loads
{

/**
 * @brief The consultation grid over the load query: the bands "Romaneio", "Veículo", "Carga" and "Frete", the
 * columns with their captions, fields, widths and the percentage format, the footer sums with their formats,
 * and the grid's styles. The screen shows this grid and `kobri consulta` exports it, so both write the same
 * spreadsheet.
 */
class LoadGrid
{
public:
    /// Adds the bands and columns to an empty grid, shows its footer and sets its styles.
    static void setUp(grid::BandedTableView& grid);
};

} // namespace kobri::loads
