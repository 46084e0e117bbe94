// Grid export at the scale of a year of loads: 200,000 rows x 25 columns through the grid's XLSX export,
// against libxlsxwriter writing the same cells directly; the XLS writer's rate on a full sheet; and the
// operations a user waits for on such a grid (sorting, footer totals, painting, the charts of its rows, its printout).

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Session.h"
#include "grid/BandedTableView.h"
#include "grid/FooterSummary.h"
#include "grid/GridPrintout.h"
#include "grid/export/GridExporter.h"
#include "loads/LoadChartSeries.h"
#include "loads/LoadChartWindow.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

using namespace kobri;
using namespace kobri::grid;

namespace {

// Rows in the bench table; the table is always filled with this many, and most benchmarks open all
// of them.
constexpr int gridRows = 200000;
// The XLS benchmark opens only the first rows, which keeps the sheet under the 65,536-row limit of
// the XLS format, headers included.
constexpr int xlsRows = 65000;

// One column of the bench table: its SQL name and type, the expression that fills it, the grid
// band it sits under, its display format and its footer summary.
struct ColumnDefinition {
    const char* field;
    const char* type;
    const char* value; // SQLite expression over the row number i
    int band;
    const char* format;
    SummaryKind summary;
};

// The order matters: the column indexes used below (10 for the carrier name, 14 for the gross
// weight, 6 for the sales region) count from the top of this list, and band numbers 0 to 3 follow
// the order in which buildGrid adds the bands.
const ColumnDefinition columnDefinitions[] = {
    {"CODIGO_EMPRESA", "INTEGER", "1 + i % 3", 0, "", SummaryKind::None},
    {"SEQUENCIAL_ROMANEIO", "INTEGER", "i", 0, "", SummaryKind::None},
    {"DATA", "DATE", "date('2024-01-01', '+' || (i % 365) || ' days')", 0, "", SummaryKind::None},
    {"DATA_ENTREGA", "DATE", "date('2024-01-02', '+' || (i % 365) || ' days')", 0, "", SummaryKind::None},
    {"MES_ANO_EXTENSO", "VARCHAR(20)", "'Janeiro/2024'", 0, "", SummaryKind::None},
    {"UNIDADE_ORIGEM", "VARCHAR(60)", "'Unidade ' || (i % 12)", 0, "", SummaryKind::None},
    {"DESTINO_REGIAO_VENDA", "VARCHAR(60)", "'Região de venda ' || (i % 40)", 0, "", SummaryKind::None},
    {"UF_DO_CLIENTE", "VARCHAR(2)", "'SP'", 0, "", SummaryKind::None},
    {"DESCRICAO_TIPO_TRANSPORTE", "VARCHAR(30)", "'Rodoviário'", 0, "", SummaryKind::None},
    {"SEQUENCIAL_TRANSPORTADORA", "INTEGER", "i % 250", 0, "", SummaryKind::None},
    {"RAZAO_SOCIAL_TRANSPORTADORA", "VARCHAR(60)", "'Transportadora ' || (i % 250) || ' Ltda'", 0, "",
     SummaryKind::None},
    {"PLACA_VEICULO", "VARCHAR(8)", "'ABC' || (1000 + i % 9000)", 1, "", SummaryKind::None},
    {"DESCRICAO_VEICULO", "VARCHAR(30)", "'Truck baú'", 1, "", SummaryKind::None},
    {"CAPACIDADE_CARGA", "NUMBER", "14000 + i % 7", 2, "#,###,###,##0.00", SummaryKind::Sum},
    {"PESO_BRUTO", "NUMBER", "(i % 14000) + 0.25", 2, "#,###,###,##0.00", SummaryKind::Sum},
    {"PERCENTUAL_OCUPACAO", "NUMBER", "(i % 14000) / 140.0", 2, " ,0.00%;- ,0.00%", SummaryKind::None},
    {"TOTAL_ENTREGA", "INTEGER", "1 + i % 20", 2, "", SummaryKind::Sum},
    {"KM_RODADO", "NUMBER", "i % 900", 2, "", SummaryKind::Sum},
    {"VALOR_CARGA", "NUMBER", "(i % 100000) * 1.37", 2, "#,###,###,##0.00", SummaryKind::Sum},
    {"VALOR_FRETE", "NUMBER", "(i % 5000) * 0.91", 3, "#,###,###,##0.00", SummaryKind::Sum},
    {"VALOR_PAGO_CTE", "NUMBER", "(i % 4000) * 0.93", 3, "#,###,###,##0.00", SummaryKind::Sum},
    {"DIFERENCA", "NUMBER", "(i % 5000) * 0.91 - (i % 4000) * 0.93", 3, "#,###,###,##0.00", SummaryKind::Sum},
    {"PERCENTUAL_FRETE", "NUMBER", "(i % 300) / 10.0", 3, " ,0.00%;- ,0.00%", SummaryKind::None},
    {"CUSTO_FRETE", "NUMBER", "(i % 5000) * 0.91 / (1 + i % 14000)", 3, "#,###,###,##0.000", SummaryKind::Sum},
    {"CUSTO_FRETE_TON", "NUMBER", "(i % 5000) * 910 / (1 + i % 14000)", 3, "#,###,###,##0.000", SummaryKind::Sum},
};

/// The embedded database with the load table, a query over it and a banded grid of 25 columns.
class Workload {
public:
    // Built on first use, so the table is created and filled once for the whole run.
    static Workload& instance()
    {
        // Never destroyed: its widgets must not outlive the application object, which ends first.
        static Workload* workload = new Workload;
        return *workload;
    }

    // Reopens the query on the first rows of the table in key order; SEQUENCIAL_ROMANEIO equals i,
    // so rows = 65000 selects exactly rows 1 to 65000.
    void open(int rows)
    {
        query.close();
        query.setSqlText(QStringLiteral("SELECT * FROM ROMANEIO_BENCH WHERE SEQUENCIAL_ROMANEIO <= :ultimo "
                                        "ORDER BY SEQUENCIAL_ROMANEIO"));
        query.setInteger(QStringLiteral("ultimo"), rows);
        query.open();
    }

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    db::Query query;
    // Declared after query, whose address it takes, and before grid, which binds to it.
    db::DataSource source{&query};
    std::unique_ptr<db::Database> database;
    std::unique_ptr<BandedTableView> grid;

private:
    Workload()
    {
        // The connection named "bench" is the one registerConnection looks up below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
        db.open();
        QStringList columns, values;
        for (const ColumnDefinition& c : columnDefinitions) {
            // For example, "CODIGO_EMPRESA INTEGER".
            columns << QStringLiteral("%1 %2").arg(QLatin1String(c.field), QLatin1String(c.type));
            values << QString::fromUtf8(c.value);
        }
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE ROMANEIO_BENCH (%1)").arg(columns.join(QLatin1String(", "))));
        // A recursive query generates i from 1 to gridRows, and each column's expression is
        // evaluated for every i; with i = 7, CODIGO_EMPRESA is 1 + 7 % 3 = 2.
        q.exec(QStringLiteral("INSERT INTO ROMANEIO_BENCH WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                              "FROM n WHERE i < %1) SELECT %2 FROM n")
                   .arg(gridRows)
                   .arg(values.join(QLatin1String(", "))));
        const db::Handle handle = db::Session::instance().registerConnection(QStringLiteral("bench"));
        // The query names the database "Data_Base", so this object must be attached before the
        // query opens.
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->attach(handle);
        query.setDatabaseName(QStringLiteral("Data_Base"));
        buildGrid();
    }

    void buildGrid()
    {
        // Bands are added before columns because each column refers to its band by index.
        grid = std::make_unique<BandedTableView>();
        for (const char* band : {"Romaneio", "Veículo", "Carga", "Frete"})
            grid->addBand(QString::fromUtf8(band));
        for (const ColumnDefinition& c : columnDefinitions) {
            GridColumn column;
            column.caption = column.fieldName = QLatin1String(c.field);
            column.band = c.band;
            column.width = 100;
            column.displayFormat = QString::fromUtf8(c.format);
            column.footer = {c.summary, {}, QStringLiteral("###,###,##0.00")};
            grid->addColumn(column);
        }
        grid->setDataSource(&source);
        // Shown at a fixed size, so the painting benchmark grabs the same area every time.
        grid->resize(1280, 800);
        grid->show();
    }
};

/// The same cells as the grid export, written with libxlsxwriter directly from the dataset.
void writeDirect(const GridExportLayout& layout, const QString& path)
{
    lxw_workbook_options options{};
    // In constant-memory mode rows are written as they come and cannot be revisited, so the loops
    // below write rows in increasing order only.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(path.toLocal8Bit().constData(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Planilha1");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    std::vector<lxw_format*> formats;
    for (const ExportColumn& c : layout.columns) {
        lxw_format* f = workbook_add_format(wb);
        // One number format per column, made once; an empty code leaves the cell's default format.
        const QByteArray code = c.format.excelFormat(c.type).toUtf8();
        if (!code.isEmpty())
            format_set_num_format(f, code.constData());
        formats.push_back(f);
    }
    const int cols = int(layout.columns.size());
    // Row 0 holds the band names and row 1 the captions; the data starts at row 2.
    for (int c = 0; c < cols; ++c) {
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 14, nullptr);
        worksheet_write_string(ws, 0, lxw_col_t(c), layout.columns[size_t(c)].band.toUtf8().constData(), bold);
    }
    for (int c = 0; c < cols; ++c)
        worksheet_write_string(ws, 1, lxw_col_t(c), layout.columns[size_t(c)].caption.toUtf8().constData(), bold);
    lxw_row_t row = 2;
    for (int r : layout.rows) {
        for (int c = 0; c < cols; ++c) {
            const ExportColumn& col = layout.columns[size_t(c)];
            const QVariant& v = layout.dataset->cell(r, col.field);
            // Null cells are left empty.
            if (v.isNull())
                continue;
            // Text columns are written as strings; every other type is written as a number in its
            // column's format.
            if (col.type == db::FieldType::Text)
                worksheet_write_string(ws, row, lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
            else
                worksheet_write_number(ws, row, lxw_col_t(c), v.toDouble(), formats[size_t(c)]);
        }
        ++row;
    }
    // Footer values go in the row after the last data row; columns without one stay empty.
    for (int c = 0; c < cols; ++c) {
        if (!layout.columns[size_t(c)].footerValue.isNull())
            worksheet_write_number(ws, row, lxw_col_t(c), layout.columns[size_t(c)].footerValue.toDouble(), bold);
    }
    workbook_close(wb);
}

void BM_GridExportXlsx(benchmark::State& state)
{
    Workload& w = Workload::instance();
    w.open(gridRows);
    for (auto _ : state)
        GridExporter::exportToFile(w.grid->exportLayout(), w.path("grid.xlsx"), GridExporter::Format::Xlsx);
    // kIsRate divides by the elapsed time: 2 iterations of 200,000 rows taking 4 s give 100,000
    // rows/s.
    state.counters["rows/s"] = benchmark::Counter(double(gridRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_DirectLibxlsxwriter(benchmark::State& state)
{
    Workload& w = Workload::instance();
    w.open(gridRows);
    // The layout is taken once, outside the loop, so only the writing is timed; the grid export
    // above builds its layout in every iteration.
    const GridExportLayout layout = w.grid->exportLayout();
    for (auto _ : state)
        writeDirect(layout, w.path("direct.xlsx"));
    state.counters["rows/s"] = benchmark::Counter(double(gridRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_GridExportXls(benchmark::State& state)
{
    Workload& w = Workload::instance();
    w.open(xlsRows);
    for (auto _ : state)
        GridExporter::exportToFile(w.grid->exportLayout(), w.path("grid.xls"), GridExporter::Format::Xls);
    state.counters["rows/s"] = benchmark::Counter(double(xlsRows) * state.iterations(), benchmark::Counter::kIsRate);
}

/// The grid on paper: the pages of a 200,000-row grid laid out at the PDF's resolution, as the print button does
/// before the preview shows.
void BM_GridPrintout(benchmark::State& state)
{
    Workload& w = Workload::instance();
    w.open(gridRows);
    size_t pages = 0;
    for (auto _ : state)
        pages = GridPrintout(w.grid->exportLayout(), {QStringLiteral("Cargas"), {}, {}}).layOut(1200).pages.size();
    state.counters["rows/s"] = benchmark::Counter(double(gridRows) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["pages"] = double(pages);
}

void BM_SortByHeader(benchmark::State& state)
{
    Workload& w = Workload::instance();
    w.open(gridRows);
    const int column = int(state.range(0));
    for (auto _ : state) {
        // Each iteration sorts in descending order, then clears the sort with -1, so every round
        // starts unsorted; the arguments 6 and 14 pick the sales region (text) and the gross
        // weight (number).
        w.grid->sortByColumn(column, Qt::DescendingOrder);
        w.grid->sortByColumn(-1);
    }
}

/// A filter from the header of a 200,000-row grid and its clearing: 0, a carrier picked from the list of the 250
/// names; 1, a range of weights; 2, the carrier again with the grid sorted by weight. The footers follow each time.
void BM_FilterByHeader(benchmark::State& state)
{
    Workload& w = Workload::instance();
    w.open(gridRows);
    const int carrier = 10, weight = 14;
    const GridFilter filters[] = {
        {{carrier, ColumnFilter::ofValues({QStringLiteral("Transportadora 17 Ltda")})}},
        {{weight,
          ColumnFilter::ofCondition({FilterOperator::Between, QStringLiteral("1.000"), QStringLiteral("2.000")})}},
        {{carrier, ColumnFilter::ofValues({QStringLiteral("Transportadora 17 Ltda")})}},
    };
    const int which = int(state.range(0));
    // Case 2 sorts by weight before the timed loop, and the sort is cleared after it, so cases 0
    // and 1 run unsorted.
    if (which == 2)
        w.grid->sortByColumn(weight);
    for (auto _ : state) {
        // Applying the filter and clearing it are both timed.
        w.grid->setFilter(filters[which]);
        w.grid->setFilter({});
    }
    w.grid->sortByColumn(-1);
}

void BM_FooterSums(benchmark::State& state)
{
    Workload& w = Workload::instance();
    w.open(gridRows);
    FooterSummary summary;
    std::vector<FooterItem> items;
    for (const ColumnDefinition& c : columnDefinitions)
        items.push_back({c.summary, QLatin1String(c.field), {}});
    summary.setItems(items);
    for (auto _ : state)
        summary.compute(&w.query, {});
}

void BM_PaintGrid(benchmark::State& state)
{
    Workload& w = Workload::instance();
    w.open(gridRows);
    for (auto _ : state)
        benchmark::DoNotOptimize(w.grid->grab());
}

/// The charts' series over every row the grid shows, in the order it shows them.
void BM_ChartSeries(benchmark::State& state)
{
    Workload& w = Workload::instance();
    w.open(gridRows);
    // The row order is taken once, before the loop, so only the series computation is timed.
    const std::vector<int> rows = w.grid->rowOrder();
    for (auto _ : state)
        benchmark::DoNotOptimize(loads::LoadChartSeries::compute(w.query, rows));
}

/// What a user waits for in an open chart window when the grid's rows change: rows read through the grid's view,
/// series computed, the three charts drawn again.
void BM_ChartWindowRedraw(benchmark::State& state)
{
    Workload& w = Workload::instance();
    w.open(gridRows);
    QAbstractItemModel* shown = w.grid->tableView()->model();
    // The chart window reads the grid view's own model, so it sees rows as the grid sorts and
    // filters them.
    loads::LoadChartWindow window(shown);
    window.show();
    for (auto _ : state) {
        emit shown->layoutChanged(); // as a sort or a filter of the view announces it
        benchmark::DoNotOptimize(window.grab());
    }
}

} // namespace

// Iteration counts are fixed for the heavy benchmarks; for the others the library chooses how many
// to run.
BENCHMARK(BM_GridExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DirectLibxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GridExportXls)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridPrintout)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortByHeader)->Arg(6)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FilterByHeader)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FooterSums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartWindowRedraw)->Unit(benchmark::kMillisecond);
