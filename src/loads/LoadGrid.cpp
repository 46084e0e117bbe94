#include "loads/LoadGrid.h"

#include "grid/BandedTableView.h"
#include "grid/StyleRepository.h"

namespace kobri::loads
{

namespace
{

using grid::FooterItem;
using grid::SummaryKind;

constexpr int DefaultColumnWidth = 64;

enum Band { Romaneio, Veiculo, Carga, Frete };

enum class Footer { None, Amount, Cost, Plain };

struct ColumnSpec {
    Band band;
    const char* caption;
    const char* name; ///< after "View_Romaneio"
    const char* field;
    int width;
    Footer footer = Footer::None;
    bool percentage = false;
};

const ColumnSpec Columns[] = {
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
    {Carga, "Capacidade Carga Veículo", "CAPACIDADE_CARGA", LoadField::CapacidadeCarga, 173, Footer::Amount},
    {Carga, "Peso Carga", "PESO_BRUTO", LoadField::PesoBruto, 91, Footer::Amount},
    {Carga, "%Ocupação", "PERCENTUAL_OCUPACAO", LoadField::PercentualOcupacao, 96, Footer::None, true},
    {Carga, "Total Entregas", "TOTAL_ENTREGA", "TOTAL_ENTREGA", 114, Footer::Plain},
    {Carga, "Km Rota", "KM_RODADO", "KM_RODADO", 59, Footer::Plain},
    {Carga, "Valor Carga", "VALOR_CARGA", "VALOR_CARGA", 116, Footer::Amount},
    {Frete, "Valor Frete ou Custo Veículo", "VALOR_FRETE", LoadField::ValorFrete, 185, Footer::Amount},
    {Frete, "Frete Pago", "VALOR_PAGO_CTE", LoadField::ValorPagoCte, 125, Footer::Amount},
    {Frete, "Diferença", "DIFERENCA", "DIFERENCA", 100, Footer::Amount},
    {Frete, "% Frete s/ NF", "PERCENTUAL_FRETE", "PERCENTUAL_FRETE", 115, Footer::None, true},
    {Frete, "Custo Frete R$/Kg", "CUSTO_FRETE", "CUSTO_FRETE", 145, Footer::Cost},
    {Frete, "Custo Frete R$/Ton", "CUSTO_FRETE_TON", "CUSTO_FRETE_TON", 145, Footer::Cost},
};

FooterItem footerItem(Footer footer)
{
    switch (footer) {
    case Footer::None:
        return {};
    case Footer::Amount:
        return {SummaryKind::Sum, {}, QStringLiteral("###,###,##0.00")};
    case Footer::Cost:
        return {SummaryKind::Sum, {}, QStringLiteral("###,###,##0.000")};
    case Footer::Plain:
        return {SummaryKind::Sum, {}, {}};
    }
    return {};
}

grid::GridColumn gridColumn(const ColumnSpec& definition)
{
    grid::GridColumn column;
    column.name = QStringLiteral("View_Romaneio") + QLatin1String(definition.name);
    column.caption = QString::fromUtf8(definition.caption);
    column.fieldName = QLatin1String(definition.field);
    column.band = definition.band;
    column.width = definition.width;
    if (definition.percentage)
        column.displayFormat = QStringLiteral(" ,0.00%;- ,0.00%");
    column.footer = footerItem(definition.footer);
    return column;
}

} // namespace

void LoadGrid::setUp(grid::BandedTableView& grid)
{
    for (const char* band : {"Romaneio", "Veículo", "Carga", "Frete"})
        grid.addBand(QString::fromUtf8(band));
    for (const ColumnSpec& definition : Columns)
        grid.addColumn(gridColumn(definition));
    grid.setFooterVisible(true);
    grid.setStyles(*grid::StyleRepository::windowsStandard().styleSheet(QStringLiteral("Default")));
}

grid::GridPrintout LoadGrid::printout(const grid::BandedTableView& grid, const QString& company, const QString& from,
                                      const QString& to)
{
    grid::PrintoutHeading heading{QStringLiteral("Consulta Cargas Expedidas"),
                                  {QStringLiteral("Empresa: ") + company,
                                   QStringLiteral("Período: %1 a %2").arg(from, to)},
                                  grid.filterText()};
    return grid::GridPrintout(grid.exportLayout(), std::move(heading),
                              QStringLiteral("View_RomaneioSEQUENCIAL_ROMANEIO"));
}

} // namespace kobri::loads
