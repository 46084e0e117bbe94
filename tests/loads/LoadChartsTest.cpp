// The consultation's charts: their series computed from rows as the grid shows them, checked against the grid's own
// footer sums, and the chart window following the rows a view shows.
#include "GridFixture.h"
#include "PdfText.h"
#include "db/DbError.h"
#include "grid/BandedTableView.h"
#include "grid/GridSortProxy.h"
#include "loads/LoadChartSeries.h"
#include "loads/LoadChartWindow.h"
#include "loads/LoadGrid.h"
#include "ui/Dialogs.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numeric>

using kobri::grid::BandedTableView;
using kobri::loads::LoadChartSeries;
using kobri::loads::LoadChartWindow;
using kobri::loads::LoadGroup;

namespace {

/**
 * Nine loads as the consultation lists them, not in calendar order: three months across a new year, one load
 * without delivery date, four carriers, occupancies on the band limits, capacities 0 and empty, weights of 0.
 */
const char* const Loads =
    "CREATE TABLE CONSULTA (SEQUENCIAL_ROMANEIO INTEGER, DATA_ENTREGA DATE, MES_ANO_EXTENSO VARCHAR(10), "
    "SEQUENCIAL_TRANSPORTADORA INTEGER, RAZAO_SOCIAL_TRANSPORTADORA VARCHAR(60), CAPACIDADE_CARGA NUMBER, "
    "PESO_BRUTO NUMBER, PERCENTUAL_OCUPACAO NUMBER, VALOR_FRETE NUMBER, VALOR_PAGO_CTE NUMBER);"
    "INSERT INTO CONSULTA VALUES (1, '2026-12-05 00:00:00', 'Dez/2026', 1, 'Alfa', 10000, 5000, 50, 1000.10, 900.05);"
    "INSERT INTO CONSULTA VALUES (2, '2027-01-10 00:00:00', 'Jan/2027', 2, 'Beta', 8000, 8000, 100, 2000.20, 2100);"
    "INSERT INTO CONSULTA VALUES (3, '2026-11-20 00:00:00', 'Nov/2026', 1, 'Alfa', 0, 3000, 0, 500.55, 0);"
    "INSERT INTO CONSULTA VALUES (4, '2026-12-28 00:00:00', 'Dez/2026', 3, 'Gama', NULL, 1200, 0, 300.30, 300.30);"
    "INSERT INTO CONSULTA VALUES (5, '2026-11-03 00:00:00', 'Nov/2026', 2, 'Beta', 1000, 7900, 790, 1500, 1400);"
    "INSERT INTO CONSULTA VALUES (6, '2027-01-15 00:00:00', 'Jan/2027', 3, 'Gama', 20000, 0, 0, 800, 0);"
    "INSERT INTO CONSULTA VALUES (7, NULL, NULL, 1, 'Alfa', 12000, 0, 0, 0, 250);"
    "INSERT INTO CONSULTA VALUES (8, '2026-12-10 00:00:00', 'Dez/2026', 4, 'Delta', 10000, 9999, 99.99, 100, 100);"
    "INSERT INTO CONSULTA VALUES (9, '2026-12-11 00:00:00', 'Dez/2026', 4, 'Delta', 10000, 1000, 10, 100, 0)";

/// The fixture's loads in a SQLite file attached as "Data_Base".
class ChartRows : public ::testing::Test {
protected:
    // Creates and opens the nine loads; each test reads the series from this open query, or
    // reopens it with other SQL.
    ChartRows()
    {
        db.exec(QLatin1String(Loads));
        db.query.setSqlText(QStringLiteral("SELECT * FROM CONSULTA"));
        db.query.open();
    }

    /// The series of every row of the query.
    LoadChartSeries allRows() const
    {
        // Row indices 0 to recordCount - 1, for example 0 to 8 for the fixture, so that every row
        // of the query is taken.
        std::vector<int> rows(size_t(db.query.recordCount()));
        std::iota(rows.begin(), rows.end(), 0);
        return LoadChartSeries::compute(db.query, rows);
    }

    /// The consultation's grid over some loads, and its footer.
    struct FooterOf {
        // A second query on the same attached "Data_Base", limited to the listed loads, behind a
        // grid set up as the consultation's. Its footer sums are the figures the chart series must
        // match.
        explicit FooterOf(const QString& loads)
        {
            query.setDatabaseName(QStringLiteral("Data_Base"));
            query.setSqlText(QStringLiteral("SELECT * FROM CONSULTA WHERE SEQUENCIAL_ROMANEIO IN (%1)").arg(loads));
            query.open();
            kobri::loads::LoadGrid::setUp(grid);
            grid.setDataSource(&source);
        }
        double sum(const char* column) const
        {
            // The grid's columns are named "View_Romaneio" followed by the field name.
            return grid.footerValue(grid.columnIndex(QStringLiteral("View_Romaneio") + QLatin1String(column)))
                .toDouble();
        }
        // The members are built in declaration order: the query first, then the source that holds
        // its address, then the grid that shows the source. The grid is destroyed first.
        kobri::db::Query query;
        kobri::db::DataSource source{&query};
        BandedTableView grid;
    };

    GridFixture db;
};

TEST_F(ChartRows, MonthsComeInCalendarOrderAndAddUpToTheFootersOfTheirLoads)
{
    struct Month {
        const char* label;
        const char* loads;
    };
    // Calendar order even though the rows are not, with "Sem data" last for load 7, which has no
    // delivery date.
    const Month expected[] = {
        {"Nov/2026", "3, 5"}, {"Dez/2026", "1, 4, 8, 9"}, {"Jan/2027", "2, 6"}, {"Sem data", "7"}};
    const LoadChartSeries series = allRows();
    ASSERT_EQ(series.months.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].label);
        const LoadGroup& month = series.months[i];
        const FooterOf footer(QLatin1String(expected[i].loads));
        EXPECT_EQ(month.label, QString::fromUtf8(expected[i].label));
        EXPECT_EQ(month.totals.loads, footer.grid.rowCount());
        EXPECT_NEAR(month.totals.freight, footer.sum("VALOR_FRETE"), 1e-9);
        EXPECT_NEAR(month.totals.paid, footer.sum("VALOR_PAGO_CTE"), 1e-9);
        EXPECT_NEAR(month.totals.weight, footer.sum("PESO_BRUTO"), 1e-9);
        // Only "Sem data" has a total weight of 0 (load 7); its cost per ton must have no value,
        // not a division by zero.
        if (footer.sum("PESO_BRUTO") > 0)
            EXPECT_NEAR(month.totals.costPerTon().value_or(-1),
                        footer.sum("VALOR_FRETE") / footer.sum("PESO_BRUTO") * 1000, 1e-9);
        else
            EXPECT_FALSE(month.totals.costPerTon().has_value()) << "a zero weight never divides";
    }
    // January: 2.800,20 over 8.000 kg, whatever the load of 0 kg would give on its own.
    EXPECT_NEAR(series.months[2].totals.costPerTon().value_or(-1), 350.025, 1e-9);
}

TEST_F(ChartRows, CarriersAreRankedByFreightWithTheirCostPerTonAndLoadCount)
{
    const LoadChartSeries series = allRows();
    struct Carrier {
        const char* label;
        int loads;
        double costPerTon;
    };
    // Ranked by freight total. Beta has 2000.20 + 1500 over 8000 + 7900 kg, Alfa 1000.10 + 500.55
    // + 0 over 5000 + 3000 + 0, Gama 300.30 + 800 over 1200 + 0, and Delta 100 + 100 over 9999 +
    // 1000. Each label is the carrier's code, a dash and its name.
    const Carrier expected[] = {{"2 - Beta", 2, 3500.20 / 15900 * 1000},
                                {"1 - Alfa", 3, 1500.65 / 8000 * 1000},
                                {"3 - Gama", 2, 1100.30 / 1200 * 1000},
                                {"4 - Delta", 2, 200.0 / 10999 * 1000}};
    ASSERT_EQ(series.carriers.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(series.carriers[i].label, QLatin1String(expected[i].label));
        EXPECT_EQ(series.carriers[i].totals.loads, expected[i].loads);
        EXPECT_NEAR(series.carriers[i].totals.costPerTon().value_or(-1), expected[i].costPerTon, 1e-9);
    }
}

TEST_F(ChartRows, CarriersPastTheTenLargestAreTakenTogetherAsOutras)
{
    // Carriers 11 to 22 with one load each: freight 100 × n, weight 1000 × n + 500.
    for (int n = 1; n <= 12; ++n)
        db.exec(QStringLiteral("INSERT INTO CONSULTA VALUES (%1, '2026-12-01 00:00:00', 'Dez/2026', %2, 'T%2', 10000, "
                               "%3, 10, %4, 0)")
                    .arg(100 + n)
                    .arg(10 + n)
                    .arg(1000 * n + 500)
                    .arg(100 * n));
    // Reopened on just the twelve new loads, so the fixture's four carriers don't enter the
    // ranking.
    db.query.setSqlText(QStringLiteral("SELECT * FROM CONSULTA WHERE SEQUENCIAL_ROMANEIO > 100"));
    db.query.open();
    const LoadChartSeries series = allRows();
    // Ten carriers by name plus one "Outras" entry.
    ASSERT_EQ(series.carriers.size(), 11u);
    // Carrier 22 (n = 12) has the largest freight, 1200. The tenth is carrier 13 (n = 3, freight
    // 300).
    EXPECT_EQ(series.carriers.front().label, QStringLiteral("22 - T22"));
    EXPECT_EQ(series.carriers[9].label, QStringLiteral("13 - T13"));
    // Carriers 11 and 12 (n = 1, 2) are left over. Together they give freight 100 + 200 = 300 over
    // 1500 + 2500 = 4000 kg, which is 75 per ton.
    const LoadGroup& others = series.carriers.back();
    EXPECT_EQ(others.label, QStringLiteral("Outras"));
    EXPECT_EQ(others.totals.loads, 2);
    EXPECT_NEAR(others.totals.freight, 300, 1e-9);
    EXPECT_NEAR(others.totals.costPerTon().value_or(-1), 300.0 / 4000 * 1000, 1e-9);
}

TEST_F(ChartRows, OccupancyBandsCountLoadsAndSetApartThoseWithoutCapacity)
{
    struct Band {
        const char* label;
        int loads;
    };
    // 0 % with a capacity (loads 6, 7); 10 % opens its band (9); 100 % closes the last band (2, 8 at 99,99 %);
    // 790 % (5); capacity 0 (3) and empty (4).
    const Band expected[] = {{"0–10%", 2},  {"10–20%", 1},  {"20–30%", 0},        {"30–40%", 0},
                             {"40–50%", 0}, {"50–60%", 1},  {"60–70%", 0},        {"70–80%", 0},
                             {"80–90%", 0}, {"90–100%", 2}, {"Acima de 100%", 1}, {"Sem capacidade", 2}};
    // Load 1 at 50 % falls in 50–60%, so each band includes its lower limit; 100 % stays in
    // 90–100%.
    const LoadChartSeries series = allRows();
    ASSERT_EQ(series.occupancy.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(series.occupancy[i].label, QString::fromUtf8(expected[i].label));
        EXPECT_EQ(series.occupancy[i].loads, expected[i].loads) << expected[i].label;
    }
    // The bands together count all nine loads: 2 + 1 + 1 + 2 + 1 + 2.
    EXPECT_EQ(series.loads, 9);
}

TEST_F(ChartRows, AResultWithoutAFieldTheChartsReadIsRefusedByName)
{
    // This result holds only the load number and the delivery date, so the fields the charts read
    // are absent.
    db.query.setSqlText(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO, DATA_ENTREGA FROM CONSULTA"));
    db.query.open();
    try {
        allRows();
        ADD_FAILURE() << "no error";
    } catch (const kobri::db::DbError& e) {
        // The error must name the absent field, here MES_ANO_EXTENSO, rather than fail on a
        // position.
        EXPECT_TRUE(e.message().contains(QStringLiteral("MES_ANO_EXTENSO"))) << e.message().toStdString();
    }
}

/// The chart window over the consultation's grid, through a further proxy that filters the grid's rows by carrier.
class ChartWindow : public ChartRows {
protected:
    // The grid's own view model is wrapped by a plain filter proxy keyed on the carrier name
    // column, and the window reads only that proxy. This shows whether the charts follow what the
    // outermost view shows.
    ChartWindow()
    {
        kobri::loads::LoadGrid::setUp(grid);
        grid.setDataSource(&db.source);
        filter.setSourceModel(grid.tableView()->model());
        filter.setFilterKeyColumn(grid.columnIndex(QStringLiteral("View_RomaneioRAZAO_SOCIAL_TRANSPORTADORA")));
        window = std::make_unique<LoadChartWindow>(&filter);
        window->show();
    }

    // An empty string means the label is hidden or absent, not that it has no text.
    QString emptyMessage() const
    {
        const auto* label = window->findChild<QLabel*>(QStringLiteral("Lbl_SemRomaneios"));
        return label && label->isVisible() ? label->text() : QString();
    }
    // Returns null when the chart's view is absent or hidden, which is how the window draws
    // nothing.
    QChart* chart(const char* name) const
    {
        const auto* view = window->findChild<QChartView*>(QStringLiteral("Chart_") + QLatin1String(name));
        return view && view->isVisible() ? view->chart() : nullptr;
    }
    // Returns the categories of the chart's first bar category axis, or an empty list when there
    // is no chart or no such axis.
    QStringList categories(const char* name) const
    {
        QChart* c = chart(name);
        const auto axes = c ? c->axes() : QList<QAbstractAxis*>();
        for (QAbstractAxis* axis : axes) {
            if (auto* categoryAxis = qobject_cast<QBarCategoryAxis*>(axis))
                return categoryAxis->categories();
        }
        return {};
    }

    BandedTableView grid;
    QSortFilterProxyModel filter;
    std::unique_ptr<LoadChartWindow> window;
};

TEST_F(ChartWindow, FollowsTheRowsTheViewShows)
{
    EXPECT_EQ(window->series().loads, 9);
    EXPECT_EQ(categories("Mensal"), (QStringList{"Nov/2026", "Dez/2026", "Jan/2027", "Sem data"}));

    // Only loads 2 and 5 are Beta's, one in January and one in November. The carrier category
    // carries its load count in brackets.
    filter.setFilterFixedString(QStringLiteral("Beta"));
    EXPECT_EQ(window->series().loads, 2);
    EXPECT_EQ(categories("Mensal"), (QStringList{"Nov/2026", "Jan/2027"}));
    EXPECT_EQ(categories("Transportadoras"), QStringList{"2 - Beta (2)"});

    // Sorting the grid reorders the rows the proxy passes on but must not change the month order.
    grid.sortByColumn(grid.columnIndex(QStringLiteral("View_RomaneioPESO_BRUTO")), Qt::DescendingOrder);
    EXPECT_EQ(window->series().loads, 2);
    EXPECT_EQ(categories("Mensal"), (QStringList{"Nov/2026", "Jan/2027"})) << "calendar order, whatever the sort";

    filter.setFilterFixedString(QString());
    EXPECT_EQ(window->series().loads, 9);
    EXPECT_TRUE(emptyMessage().isEmpty());
}

TEST_F(ChartWindow, FollowsAFilterSetFromTheGridsHeaders)
{
    using namespace kobri::grid;
    // The grid's own model is a GridSortProxy; its header filters act below the outer proxy, and
    // the window must still see them.
    auto* shown = qobject_cast<GridSortProxy*>(grid.tableView()->model());
    ASSERT_NE(shown, nullptr);
    const int carrier = grid.columnIndex(QStringLiteral("View_RomaneioRAZAO_SOCIAL_TRANSPORTADORA"));

    shown->setFilter({{carrier, ColumnFilter::ofValues({QStringLiteral("Beta")})}});
    EXPECT_EQ(window->series().loads, 2);
    EXPECT_EQ(categories("Transportadoras"), QStringList{"2 - Beta (2)"});

    // No row has this carrier, so the window must switch to its empty message.
    shown->setFilter({{carrier, ColumnFilter::ofValues({QStringLiteral("Nenhuma")})}});
    EXPECT_EQ(emptyMessage(), QStringLiteral("Nenhum romaneio para exibir."));

    shown->setFilter({});
    EXPECT_EQ(window->series().loads, 9);
    EXPECT_TRUE(emptyMessage().isEmpty());
}

TEST_F(ChartWindow, SaysSoAndDrawsNothingWithoutRows)
{
    // A string that matches no carrier empties the view; all three charts must be hidden, not
    // drawn empty.
    filter.setFilterFixedString(QStringLiteral("nenhuma"));
    EXPECT_EQ(emptyMessage(), QStringLiteral("Nenhum romaneio para exibir."));
    for (const char* name : {"Mensal", "Transportadoras", "Ocupacao"})
        EXPECT_EQ(chart(name), nullptr) << name;

    filter.setFilterFixedString(QString());
    // Closing the query empties the view as well. Reopening it must bring the charts back without
    // any other call.
    db.query.close();
    EXPECT_EQ(emptyMessage(), QStringLiteral("Nenhum romaneio para exibir."));
    db.query.open();
    EXPECT_TRUE(emptyMessage().isEmpty());
    EXPECT_NE(chart("Mensal"), nullptr);
}

TEST_F(ChartWindow, TitlesAreInPortugueseAndTooltipsGiveTheExactFigure)
{
    EXPECT_EQ(chart("Mensal")->title(), QStringLiteral("Frete por mês"));
    EXPECT_EQ(chart("Transportadoras")->title(), QStringLiteral("Custo do frete por tonelada"));
    EXPECT_EQ(chart("Ocupacao")->title(), QStringLiteral("Ocupação dos veículos"));

    QChart* monthly = chart("Mensal");
    auto* bars = qobject_cast<QBarSeries*>(monthly->series().at(0));
    ASSERT_NE(bars, nullptr);
    QBarSet* freight = bars->barSets().at(0);
    EXPECT_EQ(freight->label(), QStringLiteral("Valor Frete ou Custo Veículo"));
    // Index 2 of the monthly bars is January.
    emit bars->hovered(true, 2, freight); // January
    // January's figures as in the series test, 2800.20 over 8000 kg, formatted with a dot for
    // thousands and a comma for decimals.
    EXPECT_TRUE(monthly->toolTip().contains(QStringLiteral("Valor Frete ou Custo Veículo: R$ 2.800,20")))
        << monthly->toolTip().toStdString();
    EXPECT_TRUE(monthly->toolTip().contains(QStringLiteral("Peso Carga: 8.000,00 kg")));
    // Leaving the bar must clear the tooltip.
    emit bars->hovered(false, 2, freight);
    EXPECT_TRUE(monthly->toolTip().isEmpty());

    QChart* carriers = chart("Transportadoras");
    auto* costs = qobject_cast<QAbstractBarSeries*>(carriers->series().at(0));
    emit costs->hovered(true, 0, costs->barSets().at(0)); // the bottom bar: the smallest carrier
    EXPECT_TRUE(carriers->toolTip().contains(QStringLiteral("4 - Delta"))) << carriers->toolTip().toStdString();
    // 200 / 10999 × 1000 = 18.18347…, shown with three decimals.
    EXPECT_TRUE(carriers->toolTip().contains(QStringLiteral("Custo Frete R$/Ton: 18,183")));
}

TEST_F(ChartWindow, SavesEachChartAsPngOrPdf)
{
    QTemporaryDir dir;
    QString answer;
    // The answerer returns whatever path answer holds at the moment of each click, so one answerer
    // serves both saves.
    kobri::ui::setSaveFileAnswerer([&](const kobri::ui::SaveFileRequest&) { return answer; });
    answer = dir.filePath(QStringLiteral("ocupacao.png"));
    window->findChild<QPushButton*>(QStringLiteral("B_SalvarOcupacao"))->click();
    const QImage picture(answer);
    EXPECT_FALSE(picture.isNull());
    // A PNG is expected for the ".png" answer, and it must be wider than it is tall.
    EXPECT_GT(picture.width(), picture.height());

    answer = dir.filePath(QStringLiteral("mensal.pdf"));
    window->findChild<QPushButton*>(QStringLiteral("B_SalvarMensal"))->click();
    const QString text = pdfText(answer);
    EXPECT_TRUE(text.contains(QStringLiteral("Frete por mês"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Jan/2027")));
    // The PDF holds only the chart whose button was clicked, so the occupancy chart's title must
    // not appear in it.
    EXPECT_FALSE(text.contains(QStringLiteral("Ocupação dos veículos")));
    // Cleared so that no later save dialog gets this test's path.
    kobri::ui::setSaveFileAnswerer({});
}

} // namespace
