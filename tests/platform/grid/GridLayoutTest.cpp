// A grid's layout as a user leaves it: read from the grid, written as JSON, kept per user and screen, given back.
#include "GridFixture.h"
#include "grid/BandedHeaderView.h"
#include "grid/BandedTableView.h"
#include "grid/GridLayout.h"
#include "grid/GridLayoutStore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace kobri::grid;

namespace {

// Lists the visible columns in the order visibleColumns() gives them, so two grids' on-screen
// orders can be compared as plain names.
QStringList shownNames(const BandedTableView& grid)
{
    QStringList names;
    for (int column : grid.visibleColumns())
        names << grid.column(column).name.mid(10); // without "View_Carga"
    return names;
}

class GridLayoutTest : public ::testing::Test {
protected:
    // Opens the query before makeGrid, so each test starts from a freshly read table and a grid in
    // the fixture's default layout.
    void SetUp() override
    {
        fixture.open();
        grid = fixture.makeGrid();
    }

    GridFixture fixture;
    std::unique_ptr<BandedTableView> grid;
};

TEST_F(GridLayoutTest, ALayoutReadFromOneGridGivesAnotherTheSameOrderWidthsColumnsAndSort)
{
    // The band "Carga" first, within it "Valor Carga" first; "Data" hidden, "Razão Social" wider, sorted by weight.
    BandedHeaderView& header = *grid->header();
    grid->setBandsVisible(false); // the columns of a band move one by one here, as a band drag moves them
    // Moving each column to the slot its place in this array names: VALOR to visual 0, then PESO
    // to 1, then PERC to 2. The visual index is looked up again each time because every move
    // shifts the others.
    const int bandOrder[] = {ColValor, ColPeso, ColPerc};
    for (int visual = 0; visual < 3; ++visual)
        header.moveSection(header.visualIndex(bandOrder[visual]), visual);
    grid->setBandsVisible(true);
    grid->setColumnVisible(ColData, false);
    grid->setColumnWidth(ColNome, 300);
    grid->sortByColumn(ColPeso, Qt::DescendingOrder);
    // INTERNO and DATA are hidden, and the Romaneio columns now follow the whole Carga band.
    ASSERT_EQ(shownNames(*grid), (QStringList{"VALOR", "PESO", "PERC", "SEQ", "NOME"}));
    const GridLayout left = GridLayout::of(*grid);

    // The text written by toJson must read back into an equal layout before it is tried on another
    // grid.
    const std::optional<GridLayout> read = GridLayout::fromJson(left.toJson());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, left);
    // A fresh grid starts in the fixture's default layout, so everything checked below must come
    // from applyTo.
    const auto fresh = fixture.makeGrid();
    read->applyTo(*fresh);

    EXPECT_EQ(shownNames(*fresh), shownNames(*grid));
    EXPECT_EQ(GridLayout::of(*fresh), left);
    EXPECT_EQ(fresh->columnWidth(ColNome), 300);
    EXPECT_FALSE(fresh->isColumnVisible(ColData));
    EXPECT_EQ(fresh->sortColumn(), ColPeso);
    EXPECT_EQ(fresh->sortOrder(), Qt::DescendingOrder);
    // Both grids sort by PESO descending, so their rows must come in the same order.
    EXPECT_EQ(fresh->rowOrder(), grid->rowOrder());
}

TEST_F(GridLayoutTest, BandsStayWholeUnknownColumnsAreSkippedAndUnnamedOnesKeepTheirPlace)
{
    GridLayout layout;
    // The band "Carga" first; "PERC" is not named, a column of an older version is; "INTERNO" may not be shown.
    layout.columns = {{"View_CargaVALOR", 120, true}, {"View_CargaANTIGA", 50, true}, {"View_CargaSEQ", 80, true},
                      {"View_CargaPESO", 90, true},   {"View_CargaNOME", 0, false},   {"View_CargaINTERNO", 40, true},
                      {"View_CargaDATA", 95, true}};
    // ANTIGA is no column of the grid; the check at the end expects the sort by NOME set next to
    // be cleared rather than kept.
    layout.sortColumn = "View_CargaANTIGA";
    grid->sortByColumn(ColNome);
    layout.applyTo(*grid);

    // SEQ is named between VALOR and PESO, yet PESO stays with VALOR because a band is never
    // split. PERC, not named, stays in the Carga band. NOME is hidden by its visible flag, and
    // ANTIGA is ignored.
    EXPECT_EQ(shownNames(*grid), (QStringList{"VALOR", "PERC", "PESO", "SEQ", "DATA"}));
    EXPECT_FALSE(grid->isColumnVisible(ColInterno)) << "a column the header menu does not offer stays hidden";
    EXPECT_EQ(grid->columnWidth(ColValor), 120);
    EXPECT_EQ(grid->sortColumn(), -1) << "a sort by a column that no longer exists is dropped";
}

TEST(GridLayoutJson, DamagedOrOtherVersionTextsHoldNoLayout)
{
    // Each text breaks one thing: empty, cut short, an array, version 2, no version, columns as an
    // object, a numeric name, a negative width, a sort flag that is a string.
    const char* texts[] = {
        "",
        "{",
        "[]",
        "{\"versao\": 2, \"colunas\": [], \"ordenacao\": {\"coluna\": \"\", \"decrescente\": false}}",
        "{\"colunas\": [], \"ordenacao\": {\"coluna\": \"\", \"decrescente\": false}}",
        "{\"versao\": 1, \"colunas\": {}, \"ordenacao\": {\"coluna\": \"\", \"decrescente\": false}}",
        "{\"versao\": 1, \"colunas\": [{\"nome\": 1, \"largura\": 10, \"visivel\": true}], "
        "\"ordenacao\": {\"coluna\": \"\", \"decrescente\": false}}",
        "{\"versao\": 1, \"colunas\": [{\"nome\": \"a\", \"largura\": -5, \"visivel\": true}], "
        "\"ordenacao\": {\"coluna\": \"\", \"decrescente\": false}}",
        "{\"versao\": 1, \"colunas\": [], \"ordenacao\": {\"coluna\": \"\", \"decrescente\": \"sim\"}}",
    };
    for (const char* text : texts)
        EXPECT_FALSE(GridLayout::fromJson(text)) << text;
    // The same minimal text with version 1 is accepted, so each rejection above comes from the one
    // change it makes.
    EXPECT_TRUE(GridLayout::fromJson(
        "{\"versao\": 1, \"colunas\": [], \"ordenacao\": {\"coluna\": \"\", \"decrescente\": false}}"));
}

TEST(GridLayoutStore, EachUserAndScreenHasAFileOfItsOwnInsideTheSettingsFolder)
{
    const QString settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString root = QDir(settings).filePath("kobri/layouts") + '/';
    GridLayout layout;
    layout.columns = {{"View_CargaSEQ", 80, true}};
    // Some keys carry path pieces such as "../.." and "a/b"; the two checks below require every
    // file to sit directly in root (exactly one more slash after cleaning), never above it or in a
    // subfolder.
    const std::pair<const char*, const char*> keys[] = {
        {"MARIA", "F_Tela"}, {"joao", "F_Tela"}, {"maria", "F_Outra"}, {"../..", "F_Tela"}, {"a/b", "../x"}};
    for (const auto& [user, screen] : keys) {
        const GridLayoutStore store(user, screen);
        EXPECT_TRUE(QDir::cleanPath(store.filePath()).startsWith(root)) << store.filePath().toStdString();
        EXPECT_EQ(QDir::cleanPath(store.filePath()).count('/'), root.count('/') + 1) << store.filePath().toStdString();
    }
    EXPECT_EQ(GridLayoutStore("MARIA", "F_Tela").filePath(), GridLayoutStore("maria", "F_Tela").filePath())
        << "a session user is the same in any letter case";

    const GridLayoutStore maria("maria", "F_Tela");
    // Nothing saved for this user and screen yet, so load gives no layout.
    EXPECT_FALSE(maria.load());
    maria.save(layout);
    EXPECT_EQ(maria.load(), layout);
    EXPECT_FALSE(GridLayoutStore("joao", "F_Tela").load());
    EXPECT_FALSE(GridLayoutStore("maria", "F_Outra").load());

    // A file cut off in the middle of its JSON must load as no layout rather than fail.
    QFile damaged(maria.filePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("{\"versao\": 1, \"colunas\": [");
    damaged.close();
    EXPECT_FALSE(maria.load());
    // forget removes the file itself, not just its contents.
    maria.forget();
    EXPECT_FALSE(QFile::exists(maria.filePath()));
}

} // namespace
