/*
 * Declares the consultation grid's columns as one table and applies it. Each row gives a band, a
 * caption, a column name, the result field it reads and a width, and some add a footer sum or a
 * display format. setUp turns the table into banded columns under the view name "View_Romaneio";
 * printout puts a heading over the grid's exported layout.
 */
#include "loads/LoadGrid.h"

#include "grid/BandedTableView.h"
#include "grid/StyleRepository.h"
#include "loads/ColumnDefinition.h"

namespace kobri::loads {

namespace {

// The values index the band captions passed to addBandedColumns, so their order must match
// "Romaneio", "Veículo", "Carga", "Frete".
enum Band { Romaneio, Veiculo, Carga, Frete };

// Footer sums: Amount with two decimals, Cost with three, Plain with no format; a column without
// one has no footer sum.
constexpr FooterSum Amount{"###,###,##0.00"};
constexpr FooterSum Cost{"###,###,##0.000"};
constexpr FooterSum Plain{};
// Has one section for positive and one for negative values, split by the semicolon.
constexpr const char* Percentage = " ,0.00%;- ,0.00%";

// Fields that the charts also read by name come from LoadField, so both read the same fields; the
// "Mês/Ano" column is named MES_ANO but reads MES_ANO_EXTENSO.
const ColumnDefinition Columns[] = {
    {Romaneio, "Empresa", "CodigoEmpresa", "CODIGO_EMPRESA", DefaultColumnWidth},
    {Romaneio, "Romaneio", "SEQUENCIAL_ROMANEIO", "SEQUENCIAL_ROMANEIO", 71},
    {Romaneio, "Data", "DATA", "DATA", 95},
    {Romaneio, "Data Entrega", "DATA_ENTREGA", LoadField::DataEntrega, 105},
    {Romaneio, "Mês/Ano", "MES_ANO", LoadField::MesAno, 68},
    {Romaneio, "Unidade Origem", "UNIDADE_ORIGEM", "UNIDADE_ORIGEM", 190},
    {Romaneio, "Destino/Região de Venda", "DESTINO_REGIAO_VENDA", "DESTINO_REGIAO_VENDA", 220},
    {Romaneio, "UF", "UF_DO_CLIENTE", "UF_DO_CLIENTE", 35},
    {Romaneio, "Transporte", "DESCRICAO_TIPO_TRANSPORTE", "DESCRICAO_TIPO_TRANSPORTE", 85},
    {Romaneio, "Código", "SEQUENCIAL_TRANSPORTADORA", LoadField::SequencialTransportadora, 60},
    {Romaneio, "Transportadora", "RAZAO_SOCIAL_TRANSPORTADORA", LoadField::RazaoSocialTransportadora, 183},
    {Veiculo, "Placa", "PLACA_VEICULO", "PLACA_VEICULO", 90},
    {Veiculo, "Tipo", "DESCRICAO_VEICULO", "DESCRICAO_VEICULO", 100},
    {Carga, "Capacidade Carga Veículo", "CAPACIDADE_CARGA", LoadField::CapacidadeCarga, 173, Amount},
    {Carga, "Peso Carga", "PESO_BRUTO", LoadField::PesoBruto, 91, Amount},
    {Carga, "%Ocupação", "PERCENTUAL_OCUPACAO", LoadField::PercentualOcupacao, 96, {}, Percentage},
    {Carga, "Total Entregas", "TOTAL_ENTREGA", "TOTAL_ENTREGA", 114, Plain},
    {Carga, "Km Rota", "KM_RODADO", "KM_RODADO", 59, Plain},
    {Carga, "Valor Carga", "VALOR_CARGA", "VALOR_CARGA", 116, Amount},
    {Frete, "Valor Frete ou Custo Veículo", "VALOR_FRETE", LoadField::ValorFrete, 185, Amount},
    {Frete, "Frete Pago", "VALOR_PAGO_CTE", LoadField::ValorPagoCte, 125, Amount},
    {Frete, "Diferença", "DIFERENCA", "DIFERENCA", 100, Amount},
    {Frete, "% Frete s/ NF", "PERCENTUAL_FRETE", "PERCENTUAL_FRETE", 115, {}, Percentage},
    {Frete, "Custo Frete R$/Kg", "CUSTO_FRETE", "CUSTO_FRETE", 145, Cost},
    {Frete, "Custo Frete R$/Ton", "CUSTO_FRETE_TON", "CUSTO_FRETE_TON", 145, Cost},
};

} // namespace

void LoadGrid::setUp(grid::BandedTableView& grid)
{
    addBandedColumns(grid, QStringLiteral("View_Romaneio"), {"Romaneio", "Veículo", "Carga", "Frete"}, Columns);
    grid.setFooterVisible(true);
    grid.setStyles(*grid::StyleRepository::windowsStandard().styleSheet(QStringLiteral("Default")));
}

grid::GridPrintout LoadGrid::printout(const grid::BandedTableView& grid, const QString& company, const QString& from,
                                      const QString& to)
{
    grid::PrintoutHeading heading{
        QStringLiteral("Consulta Cargas Expedidas"),
        {QStringLiteral("Empresa: ") + company, QStringLiteral("Período: %1 a %2").arg(from, to)},
        grid.filterText()};
    // The repeated column is named by view name plus column name, "View_Romaneio" +
    // "SEQUENCIAL_ROMANEIO", which is the "Romaneio" column setUp adds.
    return grid::GridPrintout(grid.exportLayout(), std::move(heading),
                              QStringLiteral("View_RomaneioSEQUENCIAL_ROMANEIO"));
}

} // namespace kobri::loads
