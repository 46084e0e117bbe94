#pragma once

#include "grid/GridPrintout.h"

namespace kobri::grid
{
class BandedTableView;
}

namespace kobri::loads
{

/// Result fields of the load query that the grid's columns show and that other views of the rows read by name.
namespace LoadField {
inline constexpr const char* DataEntrega = "DATA_ENTREGA";
inline constexpr const char* MesAno = "MES_ANO_EXTENSO";
inline constexpr const char* SequencialTransportadora = "SEQUENCIAL_TRANSPORTADORA";
inline constexpr const char* RazaoSocialTransportadora = "RAZAO_SOCIAL_TRANSPORTADORA";
inline constexpr const char* CapacidadeCarga = "CAPACIDADE_CARGA";
inline constexpr const char* PesoBruto = "PESO_BRUTO";
inline constexpr const char* PercentualOcupacao = "PERCENTUAL_OCUPACAO";
inline constexpr const char* ValorFrete = "VALOR_FRETE";
inline constexpr const char* ValorPagoCte = "VALOR_PAGO_CTE";
} // namespace LoadField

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

    /// The grid as it shows, on paper: under the screen's title, the company as the selector names it, the period
    /// and the grid's filter in words; the load number repeated on every page across.
    static grid::GridPrintout printout(const grid::BandedTableView& grid, const QString& company, const QString& from,
                                       const QString& to);
};

} // namespace kobri::loads
