/*
 * Implements the inconsistency screen. The constructor builds, in dependency order, a tool bar
 * with a divider and a print button, a query over kobri_fis.inconsistencia_contabilizacao with its
 * data source, a grid bound to that source, and a report that reads the same query through a
 * pipeline. It then opens the query and runs FormCreate, which prepares the company and period
 * strings for the report header. Resizing the form refits the description column to the width left
 * over. Printing switches the report to the printer, and RelatorioBeforePrint copies the stored
 * strings into the header labels.
 */
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"

#include "db/DataSource.h"
#include "db/DateTime.h"
#include "db/Query.h"
#include "errors/InconsistencyReport.h"
#include "forms/FormLook.h"
#include "grid/BandedTableView.h"
#include "host/SharedRoutines.h"
#include "report/QueryPipeline.h"
#include "report/Report.h"
#include "ui/Application.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// Set by ProcessarContabilizacaoOnline through createForm and cleared there after release; null
// while no screen exists.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {
// Width in pixels of the empty spacer at the start of the tool bar.
constexpr int DividerWidth = 8;

struct ColumnDefinition {
    const char* caption;
    const char* field;
    int width;
};

// The description column takes whatever width the others leave.
constexpr ColumnDefinition Columns[] = {
    {"Empresa", "CODIGO_EMPRESA", 76},
    {"Data", "DATA", 74},
    {"Chave", "CHAVE", 69},
    {"Espécie", "ESPECIE", 126},
    {"Documento", "DOCUMENTO", 146},
    {"Descrição", "DESCRICAO", 0},
};
// Index of "Descrição" in Columns; fitDescriptionColumn subtracts the widths of every column
// before this index.
constexpr int DescriptionColumn = 5;

/// The server's date in the short date format, its time of day dropped.
QString serverDate()
{
    // floor removes the fractional part of the server value, leaving a whole day.
    return kobri::db::formatShortDate(std::floor(GetDataHoraServidor()));
}
} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    createToolBar();
    // The query must exist before createGrid and createReport, which bind to it and to its data
    // source.
    createQuery();
    createGrid();
    createReport();
    resize(885, 560);

    // A database error here propagates out of the constructor, so no screen is created.
    Q_Inconsistencia->open();
    FormCreate(this);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::createToolBar()
{
    ToolButton1 = new QWidget(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFixedWidth(DividerWidth);
    addToToolBar(ToolButton1);

    B_Imprime = kobri::forms::createSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                                QStringLiteral("Imprimir o relatório"), 65);
    addToToolBar(B_Imprime);
    kobri::ui::bind(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(B_Imprime); });
}

void TF_ProcessarContabilizacaoInconsistencia::createQuery()
{
    Q_Inconsistencia = new kobri::db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setSql({
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from kobri_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
    });
    DS_Inconsistencia = new kobri::db::DataSource(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
}

void TF_ProcessarContabilizacaoInconsistencia::createGrid()
{
    using namespace kobri::grid;
    cxGrid1 = new BandedTableView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setBandsVisible(false);
    cxGrid1->setFooterVisible(true);
    for (const ColumnDefinition& definition : Columns) {
        GridColumn column;
        column.name = QStringLiteral("cxGrid1DBTableView1") + QLatin1String(definition.field);
        column.caption = QString::fromUtf8(definition.caption);
        // The grid binds DESCRICAO, the query's 250-character substring, while the report prints
        // the full DESCRICAO_ERRO.
        column.fieldName = QLatin1String(definition.field);
        column.width = definition.width;
        if (column.fieldName == QLatin1String("CODIGO_EMPRESA"))
            column.footer = FooterItem{SummaryKind::Count, {}, QStringLiteral("Total:,0")};
        cxGrid1->addColumn(column);
    }
    cxGrid1->setDataSource(DS_Inconsistencia);
    formLayout()->addWidget(cxGrid1, 1);
}

void TF_ProcessarContabilizacaoInconsistencia::createReport()
{
    Relatorio = new kobri::report::Report(this);
    Relatorio->setObjectName(QStringLiteral("Relatorio"));
    Relatorio->definition() = kobri::errors::inconsistencyReport();
    // The pipeline reads through a reference to the query. As a member, it is destroyed before the
    // base destructor deletes the query as a child object.
    Q_Relatorio = std::make_unique<kobri::report::QueryPipeline>(*Q_Inconsistencia);
    Relatorio->setPipeline(Q_Relatorio.get());
    // Screen is the initial device; B_ImprimeClick switches to the printer and never switches
    // back.
    Relatorio->setDevice(kobri::report::OutputDevice::Screen);
    Relatorio->beforePrint = [this](kobri::report::Report&) { RelatorioBeforePrint(Relatorio); };
}

void TF_ProcessarContabilizacaoInconsistencia::fitDescriptionColumn()
{
    const QTableView* table = cxGrid1->tableView();
    // With the default widths, which sum to 491, a grid 860 wide with 1-pixel frames, a 17-pixel
    // scroll bar and no vertical header gives 860 − 2 − 17 − 491 = 350 for the description.
    int rest = cxGrid1->width() - 2 * table->frameWidth() - table->verticalScrollBar()->sizeHint().width();
    if (table->verticalHeader()->isVisible())
        rest -= table->verticalHeader()->width();
    for (int column = 0; column < DescriptionColumn; ++column)
        rest -= cxGrid1->columnWidth(column);
    cxGrid1->setColumnWidth(DescriptionColumn, rest);
}

void TF_ProcessarContabilizacaoInconsistencia::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first so that the grid already has its new width.
    TF_Single_Form5::resizeEvent(event);
    fitDescriptionColumn();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* sender)
{
    TF_Single_Form5::FormCreate(sender);
    // The current company code is read as text and converted to a number for the name lookup.
    sEmpresaContabil = GetNomeEmpresa(GetEmpresaAtual().toDouble());
    const QString from = serverDate();
    // Both ends of the period come from the same server date, so the period reads "d a d".
    const QString to = serverDate();
    sPeriodoContabil = from + QStringLiteral(" a ") + to;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* sender)
{
    TF_Single_Form5::FormShow(sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    Relatorio->setDevice(kobri::report::OutputDevice::Printer);
    Relatorio->print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*)
{
    Relatorio->item(QStringLiteral("pplbEmpresa")).text = sEmpresaContabil;
    Relatorio->item(QStringLiteral("pplbPeriodo")).text = sPeriodoContabil;
}
