/*
 * Builds the shared data for the grid tests. The constructor fills the fixture's SQLite file with
 * five CARGA rows and points the query at that table through the data source. open() rereads the
 * table and sets the number formats of PESO and VALOR. makeGrid() then builds a banded grid over
 * the same data source, so every grid a test makes shows the rows of the last open().
 */
#include "GridFixture.h"

#include "grid/BandedTableView.h"

using namespace kobri::grid;

GridFixture::GridFixture()
{
    // SEL is 1 only on row 2, so a selection column over it starts with one ticked row; SEQ gives
    // the order the query returns the rows in.
    exec(QStringLiteral(
        "CREATE TABLE CARGA (SEQ INTEGER, DATA DATE, NOME VARCHAR(60), INTERNO VARCHAR(10), PESO NUMBER, "
        "VALOR NUMBER, PERC NUMBER, SEL INTEGER);"
        "INSERT INTO CARGA VALUES (1, '2024-03-05 00:00:00', 'Beta', 'x', 1000.5, 1234.56, 12.345, 0);"
        "INSERT INTO CARGA VALUES (2, '2024-03-06 00:00:00', 'alfa', 'x', NULL, -200.10, -7.5, 1);"
        "INSERT INTO CARGA VALUES (3, NULL, 'Gama €', 'x', 250.25, 0.1, NULL, 0);"
        "INSERT INTO CARGA VALUES (4, '2024-03-04 00:00:00', 'Ágata', 'x', 99.99, 0.2, 50, 0);"
        "INSERT INTO CARGA VALUES (5, '2024-03-07 14:30:00', NULL, 'x', -50, 999999.99, 0, 0)"));
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT * FROM CARGA ORDER BY SEQ"));
    source.setDataset(&query);
}

GridFixture::~GridFixture()
{
    query.close(); // before the fixture's database goes
}

void GridFixture::open()
{
    // Closing first lets a later call reopen the query, so rows added with exec since the last
    // open are read, as the test of the xls row limit does.
    query.close();
    query.open();
    // The display formats are set after the query is opened and again on every call.
    query.setDisplayFormat(QStringLiteral("PESO"), QStringLiteral("#,###,###,##0.00"));
    query.setDisplayFormat(QStringLiteral("VALOR"), QStringLiteral("#,###,###,##0.00"));
}

std::unique_ptr<BandedTableView> GridFixture::makeGrid()
{
    auto grid = std::make_unique<BandedTableView>();
    const int romaneio = grid->addBand(QStringLiteral("Romaneio"));
    const int carga = grid->addBand(QStringLiteral("Carga"));
    // Each name gets the prefix "View_Carga"; the layout and printout tests look columns up by
    // these full names.
    auto column = [&](const char* caption, const char* field, int band, int width) {
        GridColumn c;
        c.name = QStringLiteral("View_Carga") + QLatin1String(field);
        c.caption = QString::fromUtf8(caption);
        c.fieldName = QLatin1String(field);
        c.band = band;
        c.width = width;
        return c;
    };
    GridColumn seq = column("Romaneio", "SEQ", romaneio, 71);
    // A count footer with this format prints as "Total:5" for the five rows in the printout test.
    seq.footer = {SummaryKind::Count, {}, QStringLiteral("Total:,0")};
    grid->addColumn(seq);
    grid->addColumn(column("Data", "DATA", romaneio, 95));
    grid->addColumn(column("Razão Social", "NOME", romaneio, 183));
    // INTERNO is hidden and not customizable; the layout test expects it to stay hidden even when
    // a saved layout marks it visible.
    GridColumn hidden = column("Interno", "INTERNO", romaneio, 40);
    hidden.visible = false;
    hidden.customizable = false;
    grid->addColumn(hidden);
    GridColumn peso = column("Peso Carga", "PESO", carga, 91);
    peso.footer = {SummaryKind::Sum, {}, QStringLiteral("###,###,##0.00")};
    grid->addColumn(peso);
    GridColumn valor = column("Valor Carga", "VALOR", carga, 116);
    valor.footer = {SummaryKind::Sum, {}, QStringLiteral("###,###,##0.00")};
    grid->addColumn(valor);
    GridColumn perc = column("%Ocupação", "PERC", carga, 96);
    // A positive and a negative section: the printout shows 12.345 as " 12,35%" and -7.5 as "-
    // 7,50%".
    perc.displayFormat = QStringLiteral(" ,0.00%;- ,0.00%");
    grid->addColumn(perc);
    grid->setDataSource(&source);
    grid->resize(900, 300);
    return grid;
}

GridColumn GridFixture::selectionColumn()
{
    GridColumn sel;
    sel.name = QStringLiteral("grdColunSelecionado");
    sel.fieldName = QStringLiteral("SEL");
    sel.checkBox = true;
    return sel;
}
