/*
 * Builds the detail screen of one shipped load: a fixed header of bold labels bound to the
 * caller's load data source, above a banded grid with an invoice band and a freight-bill band, fed
 * by the LoadDocumentsQuery the screen owns. The constructor ties that query to a data source,
 * builds the header and then the grid, and calls FormCreate. The query is opened only in FormShow,
 * after the order column's configured caption and width are set and the user's kept layout is laid
 * over them. The destructor clears the global pointer only while it still points at this screen.
 */
#include "loads/TF_ConsultaCargasExpedidasDetalhe.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "forms/FormLook.h"
#include "grid/BandedTableView.h"
#include "grid/GridControl.h"
#include "grid/GridLayoutKeeper.h"
#include "host/SessionUser.h"
#include "loads/ColumnDefinition.h"
#include "ui/controls/DBText.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

// Cleared by the destructor, and only when it holds this very screen.
TF_ConsultaCargasExpedidasDetalhe* F_ConsultaCargasExpedidasDetalhe = nullptr;

namespace {
using kobri::loads::ColumnDefinition;
using kobri::loads::FooterSum;

// Band numbers follow the order of the band captions passed to addBandedColumns in createGrid, so
// a new band needs a caption at the same position.
enum Band { NotaSaida, Cte };

constexpr const char* Money = "##,###,##0.00";

// FormShow finds the order column by the view's object name followed by "ORDEM_CARREGAMENTO", so
// that entry's names must stay as they are. The invoice footer sums VALOR_TOTAL_NOTA rather than
// the shown VALOR_TOTAL, and the freight-bill footer sums CTE_VALOR_TOTAL, the uncaptioned last
// entry.
const ColumnDefinition Columns[] = {
    {NotaSaida, "Ordem", "ORDEM_CARREGAMENTO", "ORDEM_CARREGAMENTO", 55},
    {NotaSaida, "Emp", "CODIGO_EMPRESA", "CODIGO_EMPRESA", 40},
    {NotaSaida, "Mod", "MODELO_DOCUMENTO", "MODELO_DOCUMENTO", 37},
    {NotaSaida, "Esp.", "ESPECIE", "ESPECIE", 52},
    {NotaSaida, "Série", "SERIE", "SERIE", 57},
    {NotaSaida, "Documento", "DOCUMENTO", "DOCUMENTO", 114},
    {NotaSaida, "Situação", "DESC_SITUACAO", "DESC_SITUACAO", 124},
    {NotaSaida, "Categoria", "Column8", "SEQUENCIAL_CATEGORIA_PEDIDO", 69},
    {NotaSaida, "Destinatário", "CODIGO_DESTINATARIO", "CODIGO_DESTINATARIO", 112},
    {NotaSaida, "Razão Social", "RAZAO_SOCIAL_DESTINATARIO", "RAZAO_SOCIAL_DESTINATARIO", 335},
    {NotaSaida, "Emissão", "DATA_EMISSAO", "DATA_EMISSAO", 80},
    {NotaSaida, "Saída", "DATA_SAIDA", "DATA_SAIDA", 80},
    // A freight bill's value shows on every invoice it covers, but its footer counts it once.
    {NotaSaida, "Valor Total", "VALOR_TOTAL", "VALOR_TOTAL", 154, FooterSum{Money, "VALOR_TOTAL_NOTA"}},
    {Cte, "Mod", "CODIGO_MODELO_DOCUMENTO", "CODIGO_MODELO_DOCUMENTO", 66},
    {Cte, "Esp.", "ESPECIE_CTE", "ESPECIE_CTE", 65},
    {Cte, "Série", "SERIE_CTE", "SERIE_CTE", 53},
    {Cte, "Documento", "NUMERO_DOCUMENTO", "NUMERO_DOCUMENTO", 108},
    {Cte, "Emissão", "DATA_EMISSAO_CTE", "DATA_EMISSAO_CTE", 147},
    {Cte, "Valor Total", "VALOR_TOTAL_CTE", "VALOR_TOTAL_CTE", 173, FooterSum{Money, "CTE_VALOR_TOTAL"}},
    {Cte, nullptr, "CTE_VALOR_TOTAL", "CTE_VALOR_TOTAL", kobri::loads::DefaultColumnWidth, {}, nullptr, true},
};

// The caption goes in cell (row, column) and the bound value in the cell to its right, column + 1.
struct HeaderField {
    const char* caption;
    const char* name;
    const char* field;
    int row;
    int column;
};

// Row 1 holds two pairs, in grid columns 0–1 and 2–3; the other rows hold one pair in columns 0–1.
const HeaderField HeaderFields[] = {
    {"Romaneio", "DBTxt_Romaneio", "SEQUENCIAL_ROMANEIO", 0, 0},
    {"Data Entrega", "DBTxt_DataEntrega", "DATA_ENTREGA", 1, 0},
    {"Data", "DBTxt_Data", "DATA", 1, 2},
    {"Região Venda", "DBTxt_RegiaoVenda", "DESCRICAO_REGIAO_VENDA", 2, 0},
    {"Transporte", "DBTxt_Transporte", "DESCRICAO_TIPO_TRANSPORTE", 3, 0},
    {"Transportadora", "DBTxt_Transportadora", "DESCRICAO_TRANSPORTADORA", 4, 0},
    {"Placa Veículo", "DBTxt_PlacaVeiculo", "PLACA_VEICULO", 5, 0},
};

// The label takes the parent passed in, so the header panel owns and deletes it; it shows the
// current row's value of definition.field in source.
kobri::ui::DBText* headerValue(QWidget* parent, const HeaderField& definition, kobri::db::DataSource* source)
{
    auto* value = new kobri::ui::DBText(parent);
    value->setObjectName(QLatin1String(definition.name));
    value->setDataSource(source);
    value->setDataField(QLatin1String(definition.field));
    QFont font = kobri::forms::formFont();
    font.setBold(true);
    value->setFont(font);
    QPalette palette = value->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    value->setPalette(palette);
    value->setMinimumWidth(120);
    return value;
}
} // namespace

// The screen has no parent widget and is built in a fixed order: query, data source, header, grid,
// then FormCreate.
TF_ConsultaCargasExpedidasDetalhe::TF_ConsultaCargasExpedidasDetalhe(kobri::db::DataSource* load,
                                                                     const kobri::grid::GridStyleSheet& styles,
                                                                     double sequencialRomaneio)
    : TF_Single_Form5(nullptr), m_sequencialRomaneio(sequencialRomaneio)
{
    setObjectName(QStringLiteral("F_ConsultaCargasExpedidasDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Documentos Cargas Expedidas"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Closing this window, even if it is the last one open, does not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizeGripEnabled(true);
    // The query belongs to m_documents, so this pointer is valid for exactly the screen's life and
    // must not be deleted.
    Qr_NotaSaida = &m_documents.query();
    Qr_NotaSaida->setObjectName(QStringLiteral("Qr_NotaSaida"));
    // Must exist before createGrid, which binds the view to it.
    DS_NotaSaida = new kobri::db::DataSource(Qr_NotaSaida, this);
    DS_NotaSaida->setObjectName(QStringLiteral("DS_NotaSaida"));
    createHeader(load);
    createGrid(styles);
    resize(1000, 600);
    FormCreate(this);
}

TF_ConsultaCargasExpedidasDetalhe::~TF_ConsultaCargasExpedidasDetalhe()
{
    if (F_ConsultaCargasExpedidasDetalhe == this)
        F_ConsultaCargasExpedidasDetalhe = nullptr;
}

void TF_ConsultaCargasExpedidasDetalhe::createHeader(kobri::db::DataSource* load)
{
    Pnl_Top = new QWidget(this);
    Pnl_Top->setObjectName(QStringLiteral("Pnl_Top"));
    Pnl_Top->setFixedHeight(138);
    auto* grid = new QGridLayout(Pnl_Top);
    // Grid column 4 takes all spare width, keeping every caption and value pair packed to the
    // left.
    grid->setColumnStretch(4, 1);
    for (const HeaderField& definition : HeaderFields) {
        grid->addWidget(new QLabel(QString::fromUtf8(definition.caption), Pnl_Top), definition.row, definition.column);
        grid->addWidget(headerValue(Pnl_Top, definition, load), definition.row, definition.column + 1);
    }
    // The header goes in first with no stretch, so it sits above the grid at its fixed 138 pixels.
    formLayout()->addWidget(Pnl_Top);
}

void TF_ConsultaCargasExpedidasDetalhe::createGrid(const kobri::grid::GridStyleSheet& styles)
{
    using namespace kobri::grid;
    View_NotaSaida = new BandedTableView;
    View_NotaSaida->setObjectName(QStringLiteral("View_NotaSaida"));
    // View_NotaSaida is named before this call because its name becomes the prefix of every column
    // name.
    kobri::loads::addBandedColumns(*View_NotaSaida, View_NotaSaida->objectName(), {"Nota Saída", "CTe"}, Columns);
    View_NotaSaida->setFooterVisible(true);
    View_NotaSaida->setStyles(styles);
    View_NotaSaida->setDataSource(DS_NotaSaida);
    Grid_NotaSaida = new GridControl(this);
    Grid_NotaSaida->setObjectName(QStringLiteral("Grid_NotaSaida"));
    Lvl_NotaSaida = Grid_NotaSaida->addLevel(QStringLiteral("Lvl_NotaSaida"));
    Lvl_NotaSaida->setGridView(View_NotaSaida);
    // Stretch 1 gives the grid all the height the header leaves.
    formLayout()->addWidget(Grid_NotaSaida, 1);
}

void TF_ConsultaCargasExpedidasDetalhe::FormShow(QObject* sender)
{
    // The base class's show handling runs before anything here.
    TF_Single_Form5::FormShow(sender);
    const kobri::loads::OrderColumnLook look = kobri::loads::LoadDocumentsQuery::configuredOrderColumnLook();
    // The index comes from the column's name, not its position, so it still finds the column if
    // Columns is reordered.
    const int order = View_NotaSaida->columnIndex(QStringLiteral("View_NotaSaidaORDEM_CARREGAMENTO"));
    View_NotaSaida->setColumnCaption(order, look.caption);
    View_NotaSaida->setColumnWidth(order, look.width);
    // The configured order column is part of the screen's own layout, which the user's kept one then replaces.
    kobri::grid::GridLayoutKeeper::keep(*View_NotaSaida, sessionUser(), objectName());
    // Documents are fetched only now, on show, once the grid's layout is final.
    m_documents.open(m_sequencialRomaneio);
    setWindowState(windowState() | Qt::WindowMaximized);
}
