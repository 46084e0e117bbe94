// The grid's filter: which rows pass, in which order, and what the footers, the bar and the model's users see.
#include "platform/grid/GridFixture.h"

#include "grid/BandedTableView.h"
#include "grid/GridModel.h"
#include "grid/Localizer.h"
#include "grid/filter/ColumnValues.h"

#include <QAbstractItemModelTester>
#include <QAbstractProxyModel>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kobri::grid;

namespace
{

// Each test gets its own fixture and grid: SetUp opens the dataset first and only then builds the
// grid over it, so every case starts unfiltered over the five rows listed below.
class GridFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fixture.open();
        grid = fixture.makeGrid();
    }

    /// The dataset rows shown, sorted, so that a case reads as a set.
    std::vector<int> shownSorted() const
    {
        std::vector<int> rows = grid->rowOrder();
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Declared before grid, so the grid is destroyed first and never outlives the fixture it was
    // made from.
    GridFixture fixture;
    std::unique_ptr<BandedTableView> grid;
};

// One condition on one column. secondValue is filled only for Between, and rows lists the dataset
// rows expected to pass in ascending order, as shownSorted returns them.
struct ConditionCase {
    int column;
    FilterOperator op;
    const char* value;
    const char* secondValue;
    std::vector<int> rows;
};

} // namespace

// The fixture's rows: 0 Beta 05/03/2024 peso 1.000,50 | 1 alfa 06/03/2024 peso null | 2 Gama € no date 250,25 |
// 3 Ágata 04/03/2024 99,99 | 4 no name 07/03/2024 14:30 -50,00.
TEST_F(GridFilterTest, ConditionsCompareByTheColumnsType)
{
    using enum FilterOperator;
    // For Peso, values compare as numbers: "1000,5" equals "1.000,50", and Between is inclusive
    // (99,99 to 1.000,50 keeps rows 0, 2 and 3). Contains and BeginsWith match the shown text. An
    // unparsable bound such as "abc" or "1.00" passes no row. A null weight passes NotEqual but
    // not Less. Names compare without case, so "ALFA" finds alfa, and Ágata sorts before b. A date
    // with no time matches the whole day, so 07/03/2024 finds the 14:30 row. An impossible date
    // passes nothing.
    const ConditionCase cases[] = {
        {ColPeso, Equal, "1.000,50", "", {0}},
        {ColPeso, Equal, "1000,5", "", {0}},
        {ColPeso, NotEqual, "1.000,50", "", {1, 2, 3, 4}},
        {ColPeso, Less, "100", "", {3, 4}},
        {ColPeso, Greater, "99,99", "", {0, 2}},
        {ColPeso, Between, "99,99", "1.000,50", {0, 2, 3}},
        {ColPeso, Contains, "0,5", "", {0}},
        {ColPeso, BeginsWith, "-", "", {4}},
        {ColPeso, Less, "abc", "", {}},
        {ColPeso, Less, "1.00", "", {}},
        {ColSeq, Between, "2", "4", {1, 2, 3}},
        {ColPerc, Greater, "12%", "", {0, 3}},
        {ColPerc, Less, "0", "", {1}},
        {ColNome, Equal, "ALFA", "", {1}},
        {ColNome, NotEqual, "beta", "", {1, 2, 3, 4}},
        {ColNome, Less, "b", "", {1, 3}},
        {ColNome, Between, "a", "beta", {0, 1, 3}},
        {ColNome, Contains, "GA", "", {2, 3}},
        {ColNome, BeginsWith, "g", "", {2}},
        {ColData, Equal, "07/03/2024", "", {4}},
        {ColData, Less, "06/03/2024", "", {0, 3}},
        {ColData, Greater, "05/03/2024", "", {1, 4}},
        {ColData, Between, "05/03/2024", "06/03/2024", {0, 1}},
        {ColData, Equal, "07/03/2024 14:30", "", {4}},
        {ColData, Greater, "07/03/2024 15:00", "", {}},
        {ColData, Less, "31/02/2024", "", {}},
    };
    for (const ConditionCase& c : cases) {
        // setFilter replaces the whole filter, so each case is judged alone: the ColSeq case,
        // which follows two empty results, still finds rows 1 to 3.
        grid->setFilter({{c.column, ColumnFilter::ofCondition({c.op, QString::fromUtf8(c.value),
                                                               QString::fromUtf8(c.secondValue)})}});
        EXPECT_EQ(shownSorted(), c.rows) << "column " << c.column << " operator " << int(c.op) << " " << c.value;
    }
}

TEST_F(GridFilterTest, ValueListsMatchTheTextsShownAndBlanks)
{
    // A value list matches the exact text a cell shows, including a leading space or a time.
    // blanks adds the rows with no value: names with only blanks keep row 4, and 99,99 with blanks
    // keeps row 3 plus row 1, whose weight is null. A text absent from the column keeps nothing.
    const struct {
        int column;
        std::vector<const char*> values;
        bool blanks;
        std::vector<int> rows;
    } cases[] = {
        {ColNome, {"alfa", "Beta"}, false, {0, 1}},
        {ColNome, {}, true, {4}},
        {ColPeso, {"99,99"}, true, {1, 3}},
        {ColData, {"07/03/2024 14:30:00", "04/03/2024"}, false, {3, 4}},
        {ColPerc, {" 50,00%"}, false, {3}},
        {ColNome, {"Delta"}, false, {}},
    };
    for (const auto& c : cases) {
        QStringList values;
        for (const char* value : c.values)
            values << QString::fromUtf8(value);
        grid->setFilter({{c.column, ColumnFilter::ofValues(values, c.blanks)}});
        EXPECT_EQ(shownSorted(), c.rows) << "column " << c.column;
    }
}

TEST_F(GridFilterTest, ColumnValuesListWhatTheColumnShowsInItsOrder)
{
    // The view's model is a proxy, and ColumnValues needs the GridModel behind it; qobject_cast
    // yields null for a source of another type, hence the assert.
    GridModel* model = qobject_cast<GridModel*>(
        static_cast<QAbstractProxyModel*>(grid->tableView()->model())->sourceModel());
    ASSERT_NE(model, nullptr);
    // Each distinct shown text appears once, ordered by the column's value rather than by its
    // text: weights run -50,00, 99,99, 250,25, 1.000,50, and names ignore case. Empty cells stay
    // out of the list and are reported by hasBlanks.
    const ColumnValues names(*model, ColNome);
    EXPECT_EQ(names.shownTexts(), (QStringList{QStringLiteral("Ágata"), QStringLiteral("alfa"), QStringLiteral("Beta"),
                                               QStringLiteral("Gama €")}));
    EXPECT_TRUE(names.hasBlanks());
    const ColumnValues dates(*model, ColData);
    EXPECT_EQ(dates.shownTexts(), (QStringList{QStringLiteral("04/03/2024"), QStringLiteral("05/03/2024"),
                                               QStringLiteral("06/03/2024"), QStringLiteral("07/03/2024 14:30:00")}));
    const ColumnValues weights(*model, ColPeso);
    EXPECT_EQ(weights.shownTexts(), (QStringList{QStringLiteral("-50,00"), QStringLiteral("99,99"),
                                                 QStringLiteral("250,25"), QStringLiteral("1.000,50")}));
    EXPECT_TRUE(weights.hasBlanks());
    EXPECT_FALSE(ColumnValues(*model, ColSeq).hasBlanks());
}

// With weights descending, the name list and Peso > 0 keep Beta (1.000,50) and Ágata (99,99) but
// drop alfa, whose weight is null, giving rows 0 then 3. Sorting ascending reverses them without
// touching the filter. Clearing the filter keeps the ascending sort over all five rows.
TEST_F(GridFilterTest, ColumnsFilterTogetherAndCombineWithTheSortBothWays)
{
    grid->sortByColumn(ColPeso, Qt::DescendingOrder);
    grid->setFilter({{ColNome, ColumnFilter::ofValues({QStringLiteral("alfa"), QStringLiteral("Beta"),
                                                       QStringLiteral("Ágata")})},
                     {ColPeso, ColumnFilter::ofCondition({FilterOperator::Greater, QStringLiteral("0")})}});
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{0, 3}));
    grid->sortByColumn(ColPeso);
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{3, 0}));
    grid->setFilter({});
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{1, 4, 3, 2, 0})) << "nulls first, the sort kept";
    EXPECT_EQ(grid->rowCount(), 5);
}

// Footers add only the rows that pass. Beta and Ágata give 1.000,50 + 99,99 = 1.100,49 and a count
// of 2. All five rows give 1.000,50 + 250,25 + 99,99 - 50,00 = 1.300,74, with the null adding
// nothing.
TEST_F(GridFilterTest, FootersSumTheRowsShownAndAllRowsWithoutFilter)
{
    grid->setFilter({{ColNome, ColumnFilter::ofValues({QStringLiteral("Beta"), QStringLiteral("Ágata")})}});
    EXPECT_EQ(grid->footerText(ColSeq), QStringLiteral("Total:2"));
    EXPECT_EQ(grid->footerText(ColPeso), QStringLiteral("1.100,49"));
    EXPECT_EQ(grid->footerText(ColValor), QStringLiteral("1.234,76"));
    grid->setFilter({{ColNome, ColumnFilter::ofValues({}, true)}});
    EXPECT_EQ(grid->footerText(ColPeso), QStringLiteral("-50,00"));
    grid->setFilter({{ColNome, ColumnFilter::ofValues({QStringLiteral("alfa")})}});
    EXPECT_EQ(grid->footerText(ColPeso), QString()) << "the one row shown has no weight";
    grid->setFilter({});
    EXPECT_EQ(grid->footerText(ColSeq), QStringLiteral("Total:5"));
    EXPECT_EQ(grid->footerText(ColPeso), QStringLiteral("1.300,74"));
}

// The filter stays on the grid across a reopening. Closing the query empties the grid but keeps
// the filter's words. After a row of weight 10 is added and the dataset reopened, Peso < 100 keeps
// rows 3, 4 and 5, and the footer sums 99,99 - 50,00 + 10 = 59,99.
TEST_F(GridFilterTest, TheFilterOutlivesAReopeningOfTheDataset)
{
    grid->setFilter({{ColPeso, ColumnFilter::ofCondition({FilterOperator::Less, QStringLiteral("100")})}});
    fixture.query.close();
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->filterText(), QStringLiteral("Peso Carga < 100,00")) << "the words stay while the grid is empty";
    fixture.exec(QStringLiteral("INSERT INTO CARGA (SEQ, PESO) VALUES (6, 10)"));
    fixture.open();
    EXPECT_EQ(shownSorted(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(grid->footerText(ColPeso), QStringLiteral("59,99"));
}

TEST_F(GridFilterTest, AFilterChangeResetsTheModelAndKeepsTheCurrentRowAmongThoseShown)
{
    QAbstractItemModel* model = grid->tableView()->model();
    // The tester checks the proxy's structure and signals while the filter changes, aborting the
    // test at the first inconsistency.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    fixture.query.setRecNo(1);
    grid->setFilter({{ColNome, ColumnFilter::ofValues({QStringLiteral("Beta"), QStringLiteral("Gama €")})}});
    // Each setFilter is exactly one model reset, and the rows shown keep dataset order: Beta, then
    // Gama €.
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(1, ColNome).data().toString(), QStringLiteral("Gama €"));
    EXPECT_EQ(fixture.query.recNo(), 0) << "the current row was filtered out: the first row shown is current";
    EXPECT_EQ(grid->currentRow(), 0);
    // Row 2 is Gama €, which stays shown, so after the filter is cleared both the dataset's
    // current row and the grid's current row are 2.
    fixture.query.setRecNo(2);
    grid->setFilter({});
    EXPECT_EQ(fixture.query.recNo(), 2);
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(reset.size(), 2);
}

// The clauses do not follow the order given to setFilter: the date comes first. Numbers and dates
// are rewritten as the column shows them (1000 as 1.000,00, 6/3/2024 as 06/03/2024). Texts are
// quoted, but numeric values are not. The last value and (Vazios) are joined with "ou", and
// clauses are joined with "e".
TEST_F(GridFilterTest, TheFilterInWordsQuotesTextsAndWritesNumbersAsTheColumnShowsThem)
{
    EXPECT_EQ(grid->filterText(), QString());
    grid->setFilter(
        {{ColNome, ColumnFilter::ofValues({QStringLiteral("alfa"), QStringLiteral("Beta")}, true)},
         {ColPeso, ColumnFilter::ofCondition({FilterOperator::Between, QStringLiteral("1000"), QStringLiteral("2.000")})},
         {ColData, ColumnFilter::ofCondition({FilterOperator::Less, QStringLiteral("6/3/2024")})}});
    EXPECT_EQ(grid->filterText(), QStringLiteral("Data < 06/03/2024 e Razão Social = \"alfa\", \"Beta\" ou (Vazios) e "
                                                 "Peso Carga entre 1.000,00 e 2.000,00"));
    grid->setFilter({{ColNome, ColumnFilter::ofCondition({FilterOperator::BeginsWith, QStringLiteral("Ga")})},
                     {ColPeso, ColumnFilter::ofValues({QStringLiteral("99,99")})}});
    EXPECT_EQ(grid->filterText(), QStringLiteral("Razão Social começa com \"Ga\" e Peso Carga = 99,99"));
}

// The file defines one language whose and, or and blanks captions replace the built-in words;
// "entre", which it does not define, stays. The bar label changes on each setLanguageIndex without
// a new setFilter. Index -1 brings the built-in words back and leaves the shared Localizer
// instance on them.
TEST_F(GridFilterTest, TheFiltersWordsComeFromTheTranslationFileAndTheBarFollowsTheLanguage)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Languages]\nCount=1\nName0=Espanol\n[Espanol]\ncxSFilterAndCaption=y\ncxSFilterOrCaption=o\n"
               "cxSFilterBoxBlanksCaption=(Vac\xc3\xados)\n");
    file.close();
    grid->setFilter({{ColNome, ColumnFilter::ofValues({QStringLiteral("Beta")}, true)},
                     {ColPeso, ColumnFilter::ofCondition({FilterOperator::Between, QStringLiteral("1"), QStringLiteral("2")})}});
    auto* bar = grid->findChild<QLabel*>(QStringLiteral("Lbl_Filtro"));
    ASSERT_NE(bar, nullptr);
    Localizer& localizer = Localizer::instance();
    ASSERT_TRUE(localizer.loadFromFile(ini));
    localizer.setLanguageIndex(0);
    EXPECT_EQ(bar->text(), QStringLiteral("Razão Social = \"Beta\" o (Vacíos) y Peso Carga entre 1,00 y 2,00"));
    localizer.setLanguageIndex(-1);
    EXPECT_EQ(bar->text(), QStringLiteral("Razão Social = \"Beta\" ou (Vazios) e Peso Carga entre 1,00 e 2,00"));
}

TEST_F(GridFilterTest, AnEditOfAFilteredColumnFiltersTheRowAgain)
{
    // addColumn returns the index of the new selection column, which the filter then targets.
    const int column = grid->addColumn(GridFixture::selectionColumn());
    QAbstractItemModel* model = grid->tableView()->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Row 1 does not show 0 in this column, so at first only rows 0, 2, 3 and 4 pass.
    grid->setFilter({{column, ColumnFilter::ofValues({QStringLiteral("0")})}});
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{0, 2, 3, 4}));
    // Ticking view row 0 through the model filters it out without a new setFilter, and the count
    // footer follows.
    EXPECT_TRUE(model->setData(model->index(0, column), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{2, 3, 4})) << "ticked, the row no longer passes";
    EXPECT_EQ(grid->footerText(ColSeq), QStringLiteral("Total:3"));
}
