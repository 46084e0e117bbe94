// A grid on paper as it shows: the columns across pages, the rows in the order shown, the totals, the heading.
#include "GridFixture.h"
#include "grid/BandedTableView.h"
#include "grid/GridPrintout.h"

#include <gtest/gtest.h>

using namespace kobri::grid;

namespace {

/// The texts of one page in the order they were placed (heading, rows left to right, totals, foot).
QStringList pageTexts(const kobri::report::PageModel& model, int page)
{
    QStringList texts;
    for (const kobri::report::PlacedItem& item : model.pages[size_t(page)].items) {
        if (!item.text.isEmpty())
            texts << item.text;
    }
    return texts;
}

// Each part is searched for from just after the previous match, so the parts must appear in this
// order with other texts allowed between them; a part listed twice, such as "Romaneio", must occur
// twice.
void expectInOrder(const QStringList& texts, const QStringList& parts)
{
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = texts.indexOf(part, from);
        // An assertion failure returns only from this helper; the calling test goes on to its next
        // check.
        ASSERT_GE(at, 0) << part.toStdString() << " missing after " << from << " in "
                         << texts.join(" | ").toStdString();
        from = at + 1;
    }
}

TEST(GridPrintout, ColumnsBeyondOnePageContinueAcrossWithTheKeyColumnRepeated)
{
    GridFixture fixture;
    fixture.open();
    const auto grid = fixture.makeGrid();
    grid->setColumnWidth(ColNome, 800); // too wide for all columns to fit one landscape page
    grid->sortByColumn(ColValor, Qt::DescendingOrder);
    const PrintoutHeading heading{"Cargas", {"Empresa: ( 01) KOBRI", "Período: 01/03/2024 a 31/03/2024"}, {}};
    // "View_CargaSEQ" is the key column: the second page is expected to repeat its band, caption
    // and values beside the columns that did not fit.
    const kobri::report::PageModel model =
        GridPrintout(grid->exportLayout(), heading, "View_CargaSEQ").layOut(300, QDate(2024, 4, 2));

    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_GT(model.page.width, model.page.height) << "landscape";
    const QStringList first = pageTexts(model, 0);
    // The first page's totals are 1000.5 + 250.25 + 99.99 - 50 = 1300.74 for weight (the null is
    // left out) and 1234.56 - 200.10 + 0.1 + 0.2 + 999999.99 = 1001034.75 for value; "Total:5"
    // counts all five rows.
    const QStringList second = pageTexts(model, 1);
    // Rows by value, highest first: 5, 1, 4, 3, 2.
    expectInOrder(first, {"Cargas", "Empresa: ( 01) KOBRI", "Período: 01/03/2024 a 31/03/2024", "Romaneio",
                          "Romaneio", "Data", "Razão Social", "Carga", "Peso Carga", "Valor Carga", "5", "07/03/2024 14:30:00",
                          "-50,00", "999.999,99", "1", "05/03/2024", "Beta", "1.000,50", "1.234,56", "2", "alfa",
                          "-200,10", "Total:5", "1.300,74", "1.001.034,75", "Emissão:", "02/04/2024",
                          "Página 1 de 2"});
    // The percentage column does not fit beside the widened name column, so it moves to page two.
    EXPECT_FALSE(first.contains("%Ocupação"));
    expectInOrder(second, {"Cargas", "Romaneio", "Romaneio", "Carga", "%Ocupação", "5", " 0,00%", "1", " 12,35%", "2",
                           "- 7,50%", "Total:5", "Página 2 de 2"});
    // Only the key column is repeated, not the other Romaneio columns.
    EXPECT_FALSE(second.contains("Razão Social"));
}

TEST(GridPrintout, TheFilterInWordsStandsUnderTheTitle)
{
    GridFixture fixture;
    fixture.open();
    const auto grid = fixture.makeGrid();
    const PrintoutHeading heading{"Cargas", {}, "Peso Carga maior que 100"};
    const kobri::report::PageModel model = GridPrintout(grid->exportLayout(), heading).layOut(300, QDate(2024, 4, 2));

    ASSERT_EQ(model.pages.size(), 1u);
    // layOut puts "Filtro: " in front of the filter text from the heading.
    expectInOrder(pageTexts(model, 0), {"Cargas", "Filtro: Peso Carga maior que 100", "Romaneio", "Página 1 de 1"});
}

} // namespace
