/*
 * GUI tests for BandedTableView, the grid that shows the fixture's CARGA query. The grid groups
 * columns under bands and has a footer of summaries. It also offers header sorting and filtering,
 * and keeps a current row tied to the dataset's record number. SetUp opens the data, builds the
 * grid and waits until it is on screen. Each test then drives it with real mouse and key events
 * through QTest. Sorting and filtering only remap view rows onto dataset rows, never reordering
 * the query itself. So rowOrder() lists dataset row indices in the order shown, and tests
 * cross-check them against fixture.query cells. Modal dialogs are answered through whenModalShows,
 * which is registered before the click that opens the dialog.
 */
#include "GridFixture.h"

#include "ModalAnswer.h"
#include "grid/BandedHeaderView.h"
#include "grid/BandedTableView.h"
#include "grid/Localizer.h"
#include "grid/StyleRepository.h"
#include "grid/filter/GridFilterDialog.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kobri::grid;

namespace {

void click(QWidget* widget)
{
    // In a void helper, a failed ASSERT only returns from the helper. The calling test carries on,
    // but it is already marked failed.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

class BandedTableViewTest : public ::testing::Test {
protected:
    // The data is opened before the grid is made, so the grid starts filled. Waiting for exposure
    // gives valid section positions and visual rects, which the later mouse events aim at.
    void SetUp() override
    {
        fixture.open();
        grid = fixture.makeGrid();
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    void clickHeader(int column)
    {
        BandedHeaderView* header = grid->header();
        // The click lands 10 px into the section and 4 px above the header's bottom, in the
        // caption row. The band row at the top takes no clicks, as BandRowTakesNoClicks checks.
        const QPoint pos(header->sectionViewportPosition(column) + 10, header->height() - 4);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, pos);
    }

    /// Clicks a column's filter button; @returns the drop-down list that opened.
    QListWidget* openFilter(int column)
    {
        BandedHeaderView* header = grid->header();
        const QRect button = header->filterButtonRect(column);
        // EXPECT rather than ASSERT, because gtest's ASSERT only compiles in functions returning
        // void; callers ASSERT on the returned pointer instead.
        EXPECT_FALSE(button.isEmpty());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, button.center());
        // The drop-down opens as a popup widget, so the application's active popup is where its
        // list can be found.
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_NE(popup, nullptr);
        return popup ? popup->findChild<QListWidget*>() : nullptr;
    }

    /// Clicks the entry of the list that reads @p text.
    static void clickEntry(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        // Exactly one entry must match; with zero or several, the helper returns without clicking.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QRect rect = list->visualItemRect(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    static QStringList entries(const QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    /// Drags with the mouse in the header from one point to another, in steps, as a hand does.
    void dragInHeader(QPoint from, QPoint to)
    {
        QWidget* viewport = grid->header()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // Eight intermediate moves step evenly from start to end. From x=10 to x=90 the pointer
        // visits 20, 30, …, 90. This carries the header past its drag threshold rather than
        // jumping straight to the end point.
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(viewport, from + (to - from) * step / 8);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    }

    QPoint captionPoint(int column) const
    {
        const BandedHeaderView* header = grid->header();
        // 8 px into the section and 4 px above the header's bottom: a point on the column's
        // caption, below the band row.
        return {header->sectionViewportPosition(column) + 8, header->height() - 4};
    }

    GridFixture fixture;
    // Declared after the fixture, so it is destroyed first and the grid never outlives the query
    // it shows.
    std::unique_ptr<BandedTableView> grid;
};

} // namespace

TEST_F(BandedTableViewTest, FooterSumsSkipNullsAndKeepNegatives)
{
    // SEQ uses the "Total:,0" pattern over five rows. PESO and VALOR sum only their non-null
    // cells, and columns with no footer give an empty text.
    EXPECT_EQ(grid->footerText(ColSeq), QStringLiteral("Total:5"));
    EXPECT_EQ(grid->footerText(ColPeso), QStringLiteral("1.300,74"));
    EXPECT_EQ(grid->footerText(ColValor), QStringLiteral("1.001.034,75"));
    EXPECT_EQ(grid->footerText(ColNome), QString());
    EXPECT_EQ(grid->footerText(ColPerc), QString());
    EXPECT_NEAR(grid->footerValue(ColPeso).toDouble(), 1300.74, 1e-9);
}

TEST_F(BandedTableViewTest, FooterFollowsTheResult)
{
    // With no rows, the count footer reads "Total:0" while the sum has no value at all. Closing
    // the query empties every footer.
    fixture.query.setSqlText(QStringLiteral("SELECT * FROM CARGA WHERE SEQ > 100"));
    fixture.query.open();
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->footerText(ColSeq), QStringLiteral("Total:0"));
    EXPECT_EQ(grid->footerText(ColPeso), QString());
    fixture.query.close();
    EXPECT_EQ(grid->footerText(ColSeq), QString());

    // Rows 2 and 6 both have a null PESO, so that sum has no value, while VALOR still sums row 2's
    // negative.
    fixture.exec(QStringLiteral("INSERT INTO CARGA (SEQ, PESO) VALUES (6, NULL)"));
    fixture.query.setSqlText(QStringLiteral("SELECT * FROM CARGA WHERE SEQ IN (2, 6)"));
    fixture.query.open();
    EXPECT_EQ(grid->footerText(ColPeso), QString()) << "a sum over nulls only has no value";
    EXPECT_EQ(grid->footerText(ColValor), QStringLiteral("-200,10"));
}

TEST_F(BandedTableViewTest, FooterCanSumAnotherFieldThanTheCellsShow)
{
    GridColumn column;
    column.fieldName = QStringLiteral("VALOR");
    // The footer sums PESO while the cells show VALOR; the summary kind, field and pattern are
    // given together.
    column.footer = {SummaryKind::Sum, QStringLiteral("PESO"), QStringLiteral("##,###,##0.00")};
    const int index = grid->addColumn(column);
    EXPECT_EQ(grid->displayText(0, index), QStringLiteral("1.234,56"));
    EXPECT_EQ(grid->footerText(index), QStringLiteral("1.300,74"));
}

TEST_F(BandedTableViewTest, ChangingTheLanguageRedrawsTheGridsTexts)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A one-language file replaces only the text shown when the grid has no data. Closing the
    // query first makes the grid draw that text.
    file.write("[Languages]\nCount=1\nName0=Pt\n[Pt]\ncxSGridNoDataInfoText=<Nenhum registro>\n");
    file.close();
    fixture.query.close();
    const QImage builtIn = grid->tableView()->viewport()->grab().toImage();
    Localizer& localizer = Localizer::instance();
    ASSERT_TRUE(localizer.loadFromFile(ini));
    localizer.setLanguageIndex(0);
    const QImage translated = grid->tableView()->viewport()->grab().toImage();
    // Setting index -1 returns to the built-in texts. The Localizer is a process-wide instance, so
    // resetting it keeps later tests on the built-in texts, and the last grab must equal the
    // first.
    localizer.setLanguageIndex(-1);
    EXPECT_NE(builtIn, translated);
    EXPECT_EQ(grid->tableView()->viewport()->grab().toImage(), builtIn);
}

TEST_F(BandedTableViewTest, CellsShowFormattedValues)
{
    struct {
        int row;
        int column;
        const char* text;
    } cases[] = {
        {0, ColPeso, "1.000,50"}, {0, ColPerc, " 12,35%"},    {1, ColPeso, ""}, {1, ColPerc, "- 7,50%"},
        {1, ColValor, "-200,10"}, {0, ColData, "05/03/2024"}, {2, ColData, ""}, {4, ColData, "07/03/2024 14:30:00"},
        {3, ColNome, "Ágata"},    {4, ColNome, ""},           {0, ColSeq, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid->displayText(c.row, c.column), QString::fromUtf8(c.text)) << c.row << "," << c.column;
    const QAbstractItemModel* model = grid->tableView()->model();
    // Number columns align right and text columns align left; only the horizontal bit is tested.
    EXPECT_EQ(model->data(model->index(0, ColPeso), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(model->data(model->index(0, ColNome), Qt::TextAlignmentRole).toInt() & Qt::AlignLeft, Qt::AlignLeft);
}

TEST_F(BandedTableViewTest, ModelStaysConsistentThroughOpenCloseAndSort)
{
    // In Warning mode, the tester reports broken model signals or indexes as warnings during the
    // sort, close, reopen and unsort that follow.
    QAbstractItemModelTester tester(grid->tableView()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    grid->sortByColumn(ColNome);
    fixture.query.close();
    fixture.open();
    grid->sortByColumn(-1);
    EXPECT_EQ(grid->rowCount(), 5);
}

TEST_F(BandedTableViewTest, HeaderClickSortsWithoutReorderingTheDataset)
{
    clickHeader(ColNome);
    // The first click sorts ascending, the second reverses. Dataset row 0 still holding SEQ 1
    // shows the query was not reordered, and sortByColumn(-1) restores dataset order.
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{4, 3, 1, 0, 2})) << "nulls first, accents and case ignored";
    clickHeader(ColNome);
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{2, 0, 1, 3, 4}));
    clickHeader(ColPeso);
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{1, 4, 3, 2, 0}));
    clickHeader(ColData);
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{2, 3, 0, 1, 4}));
    EXPECT_EQ(fixture.query.cell(0, fixture.query.fieldIndex(QStringLiteral("SEQ"))).toInt(), 1);
    grid->sortByColumn(-1);
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(BandedTableViewTest, EqualKeysKeepTheDatasetOrderInBothDirectionsAndTheSortSurvivesAReopening)
{
    // Two added names differ only in case from existing ones, so the sort key ties.
    fixture.exec(QStringLiteral("INSERT INTO CARGA (SEQ, NOME, PESO) VALUES (6, 'ALFA', 250.25), (7, 'beta', NULL)"));
    fixture.query.close();
    fixture.open();
    grid->sortByColumn(ColNome);
    // Ties keep dataset order in both directions, because descending does not reverse tied rows: 1
    // stays before 5, and 0 before 6. The PESO sort is still in force after the query is reopened.
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{4, 3, 1, 5, 0, 6, 2})) << "alfa and ALFA tie, as do Beta and beta";
    grid->sortByColumn(ColNome, Qt::DescendingOrder);
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{2, 0, 6, 1, 5, 3, 4}));
    grid->sortByColumn(ColPeso, Qt::DescendingOrder);
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{0, 2, 5, 3, 4, 1, 6}));
    fixture.query.close();
    fixture.open();
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{0, 2, 5, 3, 4, 1, 6}));
}

TEST_F(BandedTableViewTest, BandRowTakesNoClicks)
{
    BandedHeaderView* header = grid->header();
    ASSERT_GT(header->bandHeight(), 0);
    // y=3 falls in the band row, so no sort starts.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(ColNome) + 10, 3));
    EXPECT_EQ(grid->sortColumn(), -1);
}

TEST_F(BandedTableViewTest, SelectionFollowsTheDatasetBothWays)
{
    QSignalSpy changed(grid.get(), &BandedTableView::currentRowChanged);
    grid->sortByColumn(ColPeso, Qt::DescendingOrder);
    // After the descending PESO sort, dataset row 3 becomes current. currentRow and the signal
    // both report dataset indices, not view rows.
    fixture.query.setRecNo(3);
    EXPECT_EQ(grid->currentRow(), 3);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 3);

    QTableView* table = grid->tableView();
    // Setting the view's current index moves the dataset's record number, and exactly one whole
    // row stays selected.
    table->setCurrentIndex(table->model()->index(0, ColSeq)); // the heaviest load, dataset row 0
    EXPECT_EQ(fixture.query.recNo(), 0);
    EXPECT_EQ(changed.last().at(0).toInt(), 0);
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);
}

TEST_F(BandedTableViewTest, DoubleClickReportsTheDatasetRow)
{
    // Ascending PESO puts dataset row 4 in view row 1, as rowOrder {1, 4, 3, 2, 0} in the
    // header-sort test shows, so the signal must carry 4.
    grid->sortByColumn(ColPeso);
    QSignalSpy clicked(grid.get(), &BandedTableView::doubleClicked);
    QTableView* table = grid->tableView();
    const QRect cell = table->visualRect(table->model()->index(1, ColNome));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first().at(0).toInt(), 4);
}

TEST_F(BandedTableViewTest, ColumnsMoveHideAndKeepTheirMinimumWidth)
{
    EXPECT_EQ(grid->visibleColumns(), (std::vector<int>{ColSeq, ColData, ColNome, ColPeso, ColValor, ColPerc}));
    // ColPerc only goes as far as the start of its own band. Widths below a column's minWidth are
    // raised to it, whether set through the grid or by resizing the header.
    grid->header()->moveSection(ColPerc, 0);
    grid->setColumnVisible(ColData, false);
    EXPECT_EQ(grid->visibleColumns(), (std::vector<int>{ColSeq, ColNome, ColPerc, ColPeso, ColValor}))
        << "moved as far as its band goes";
    grid->setColumnWidth(ColSeq, 5);
    EXPECT_EQ(grid->columnWidth(ColSeq), grid->column(ColSeq).minWidth);
    grid->header()->resizeSection(ColNome, 3);
    EXPECT_EQ(grid->columnWidth(ColNome), grid->column(ColNome).minWidth);
}

TEST_F(BandedTableViewTest, FooterCellsStayUnderTheirColumns)
{
    // The footer text of a column is drawn right-aligned inside that column's span, also after scrolling.
    grid->resize(300, 200);
    grid->setColumnWidth(ColValor, 200);
    QTableView* table = grid->tableView();
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QWidget* footer = nullptr;
    for (QWidget* w : grid->findChildren<QWidget*>()) {
        if (QString::fromLatin1(w->metaObject()->className()).endsWith(QLatin1String("GridFooterBar")))
            footer = w;
    }
    ASSERT_NE(footer, nullptr);
    const QImage image = footer->grab().toImage();
    BandedHeaderView* header = grid->header();
    // The difference of the two widgets' x positions within the grid maps header-viewport x into
    // footer x. The scan covers the 40 px that end 4 px inside VALOR's right edge.
    const int dx = header->viewport()->mapTo(grid.get(), QPoint()).x() - footer->mapTo(grid.get(), QPoint()).x();
    const int right = dx + header->sectionViewportPosition(ColValor) + header->sectionSize(ColValor) - 4;
    const QColor background = grid->styles().footer.background;
    bool inked = false;
    for (int x = right - 40; x < right; ++x) {
        for (int y = 0; y < image.height(); ++y)
            inked |= image.pixelColor(x, y) != background && x >= 0 && x < image.width();
    }
    EXPECT_TRUE(inked) << "the sum is drawn at the right end of its column";
}

TEST_F(BandedTableViewTest, TickBoxWritesToTheClientDatasetOnly)
{
    // The tick-box column reads SEL: dataset row 1 starts ticked. setData writes 1 into the query
    // cell. A column that is not checkable refuses the check role.
    const int column = grid->addColumn(GridFixture::selectionColumn());
    QAbstractItemModel* model = grid->tableView()->model();
    EXPECT_EQ(model->data(model->index(1, column), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->data(model->index(0, column), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model->flags(model->index(0, column)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_TRUE(model->setData(model->index(0, column), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(fixture.query.cell(0, fixture.query.fieldIndex(QStringLiteral("SEL"))).toInt(), 1);
    EXPECT_EQ(model->data(model->index(0, column), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(model->setData(model->index(0, ColNome), Qt::Checked, Qt::CheckStateRole));

    QTableView* table = grid->tableView();
    table->scrollTo(model->index(2, column));
    const QRect cell = table->visualRect(model->index(2, column));
    // The click lands 10 px into the cell, where the tick box is drawn.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
    EXPECT_EQ(fixture.query.cell(2, fixture.query.fieldIndex(QStringLiteral("SEL"))).toInt(), 1) << "ticked by a click";

    fixture.query.close();
    // Reopening rereads the database, so the tick lives only in the client dataset and reads
    // unticked again.
    fixture.open();
    EXPECT_EQ(model->data(model->index(0, column), Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(BandedTableViewTest, CustomDrawHookSeesEveryVisibleCellAndItsSelection)
{
    fixture.query.setRecNo(2);
    std::vector<CellDrawArgs> drawn;
    // The hook gets each cell by reference and may restyle it, as it does here by reddening SEQ 4.
    // The copy is taken before any change, so the recorded values are the grid's own.
    grid->setCustomDrawCell([&](CellDrawArgs& cell) {
        drawn.push_back(cell);
        if (!cell.selected && grid->displayText(cell.row, ColSeq) == QLatin1String("4"))
            cell.textColor = Qt::red;
    });
    grid->grab();
    auto find = [&](int row, int column) {
        return std::find_if(drawn.begin(), drawn.end(),
                            [&](const CellDrawArgs& c) { return c.row == row && c.column == column; });
    };
    ASSERT_NE(find(3, ColNome), drawn.end());
    EXPECT_EQ(find(3, ColNome)->text, QStringLiteral("Ágata"));
    EXPECT_FALSE(find(3, ColNome)->selected);
    ASSERT_NE(find(2, ColNome), drawn.end());
    EXPECT_TRUE(find(2, ColNome)->selected);
    // Row backgrounds alternate white and #F1F0ED, and the selected row is drawn #0A246A.
    EXPECT_EQ(find(0, ColNome)->background, QColor(QStringLiteral("#FFFFFF")));
    EXPECT_EQ(find(1, ColNome)->background, QColor(QStringLiteral("#F1F0ED")));
    EXPECT_EQ(find(2, ColNome)->background, QColor(QStringLiteral("#0A246A")));
}

TEST(StyleRepository, HoldsBothWindowsStandardSheets)
{
    // "Default" and "Default2" are the two sheets. Only the banded one sets a band-header
    // background, and an unknown name gives nullptr.
    const StyleRepository& repo = StyleRepository::windowsStandard();
    const GridStyleSheet* plain = repo.styleSheet(QStringLiteral("Default"));
    const GridStyleSheet* banded = repo.styleSheet(QStringLiteral("Default2"));
    ASSERT_TRUE(plain && banded);
    EXPECT_EQ(plain->caption, QStringLiteral("Windows Standard"));
    EXPECT_EQ(banded->caption, QStringLiteral("Windows Standard"));
    EXPECT_EQ(banded->contentEven.background, QColor(QStringLiteral("#F1F0ED")));
    EXPECT_EQ(banded->header.background, QColor(QStringLiteral("#DEDEBC")));
    EXPECT_EQ(banded->bandHeader.font->family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(banded->bandHeader.font->pointSize(), 10);
    EXPECT_FALSE(plain->bandHeader.background.isValid());
    EXPECT_EQ(repo.styleSheet(QStringLiteral("Outra")), nullptr);
}

TEST_F(BandedTableViewTest, AColumnDraggedAcrossABandBorderStaysInItsBand)
{
    // "Peso Carga" (band Carga) dropped onto "Razão Social" (band Romaneio) stops at the start of its band.
    dragInHeader(captionPoint(ColPeso), captionPoint(ColNome));
    EXPECT_EQ(grid->visibleColumns(), (std::vector<int>{ColSeq, ColData, ColNome, ColPeso, ColValor, ColPerc}));
    // "Data" dragged past the end of the grid stops at the end of Romaneio.
    dragInHeader(captionPoint(ColData), captionPoint(ColPerc) + QPoint(60, 0));
    EXPECT_EQ(grid->visibleColumns(), (std::vector<int>{ColSeq, ColNome, ColData, ColPeso, ColValor, ColPerc}));
    // Within its band a column goes where it is dropped.
    dragInHeader(captionPoint(ColPerc), captionPoint(ColPeso));
    EXPECT_EQ(grid->visibleColumns(), (std::vector<int>{ColSeq, ColNome, ColData, ColPerc, ColPeso, ColValor}));
    EXPECT_EQ(grid->sortColumn(), -1) << "a drag is no click";
}

TEST_F(BandedTableViewTest, ABandDraggedByItsCaptionMovesWithItsColumns)
{
    BandedHeaderView* header = grid->header();
    // At y=3 the drag grabs the band caption, so the whole band moves. The hidden ColInterno ends
    // at visual index 6.
    const QPoint carga(header->sectionViewportPosition(ColValor) + 10, 3);
    dragInHeader(carga, QPoint(header->sectionViewportPosition(ColSeq) + 5, 3));
    EXPECT_EQ(grid->visibleColumns(), (std::vector<int>{ColPeso, ColValor, ColPerc, ColSeq, ColData, ColNome}));
    EXPECT_EQ(header->visualIndex(ColInterno), 6) << "the hidden column goes with its band";
    const QPoint romaneio(header->sectionViewportPosition(ColNome) + 10, 3);
    dragInHeader(romaneio, QPoint(header->sectionViewportPosition(ColPeso) + 5, 3));
    EXPECT_EQ(grid->visibleColumns(), (std::vector<int>{ColSeq, ColData, ColNome, ColPeso, ColValor, ColPerc}));
}

TEST_F(BandedTableViewTest, TheHeaderGrowsToShowCaptionsOnSeveralLines)
{
    BandedHeaderView* header = grid->header();
    const int before = header->height() - header->bandHeight();
    // At 60 px wide, the seven-word caption wraps to several lines and the header grows. Putting
    // back the old caption and width brings it back to its first height. processEvents lets the
    // header lay itself out again.
    grid->setColumnCaption(ColNome, QStringLiteral("Custo do Frete em Reais por Tonelada"));
    grid->setColumnWidth(ColNome, 60);
    QApplication::processEvents();
    const QFontMetrics metrics(header->font());
    EXPECT_GE(header->height() - header->bandHeight(), 4 * metrics.height()) << "a line per word at least";
    EXPECT_GT(header->height() - header->bandHeight(), before);
    grid->setColumnWidth(ColNome, 183);
    grid->setColumnCaption(ColNome, QStringLiteral("Razão Social"));
    QApplication::processEvents();
    EXPECT_EQ(header->height() - header->bandHeight(), before) << "as low as before once the caption fits again";
}

/// Leaves the sort arrow undrawn and keeps where it would stand, so that what else is drawn there shows.
class ArrowPlace : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Records the arrow's rect instead of drawing it, so the pixels there show whatever else
        // the header paints.
        if (element == PE_IndicatorHeaderArrow)
            arrow = option->rect;
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // mutable because drawPrimitive is const.
    mutable QRect arrow;
};

TEST_F(BandedTableViewTest, TheSortArrowAndTheFilterButtonLeaveTheCaptionWhole)
{
    BandedHeaderView* header = grid->header();
    ArrowPlace style;
    header->setStyle(&style);
    grid->setColumnCaption(ColNome, QStringLiteral("Peso Carga"));
    // Room for the caption on one line beside the filter button, but not beside the sort arrow too.
    grid->setColumnWidth(ColNome, QFontMetrics(header->font()).horizontalAdvance(QStringLiteral("Peso Carga")) + 30);
    clickHeader(ColNome);
    const QPoint over(header->sectionViewportPosition(ColNome) + 5, header->height() - 4);
    QTest::mouseMove(header->viewport(), over);
    QApplication::processEvents();
    ASSERT_FALSE(header->filterButtonRect(ColNome).isEmpty());

    const QImage picture = header->viewport()->grab().toImage();
    // The style is a local, so the header must drop it before the test returns.
    header->setStyle(nullptr);
    ASSERT_TRUE(style.arrow.isValid()) << "no sort arrow drawn";
    EXPECT_FALSE(style.arrow.intersects(header->filterButtonRect(ColNome)));
    // Where the arrow stands only the header's own background may show, one colour along each line.
    for (int y = std::max(style.arrow.top(), header->bandHeight() + 1); y < style.arrow.bottom() - 1; ++y)
        for (int x = style.arrow.left(); x <= style.arrow.right(); ++x)
            ASSERT_EQ(picture.pixel(x, y), picture.pixel(style.arrow.left(), y))
                << "the caption runs under the sort arrow at " << x << "," << y;
}

TEST_F(BandedTableViewTest, TheFilterButtonListsTheShownValuesAndFiltersWithoutSorting)
{
    QListWidget* list = openFilter(ColNome);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(entries(list),
              (QStringList{QStringLiteral("(Todos)"), QStringLiteral("(Vazios)"), QStringLiteral("Ágata"),
                           QStringLiteral("alfa"), QStringLiteral("Beta"), QStringLiteral("Gama €")}));
    clickEntry(list, QStringLiteral("(Todos)")); // none ticked
    clickEntry(list, QStringLiteral("Beta"));
    clickEntry(list, QStringLiteral("(Vazios)"));
    click(list->window()->findChild<QPushButton*>(QStringLiteral("B_OK")));
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{0, 4}));
    EXPECT_EQ(grid->sortColumn(), -1);
    EXPECT_EQ(grid->filterText(), QStringLiteral("Razão Social = \"Beta\" ou (Vazios)"));
    auto* bar = grid->findChild<QLabel*>(QStringLiteral("Lbl_Filtro"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), grid->filterText());

    list = openFilter(ColNome); // opens with the filter's values ticked
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item(0)->data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{0, 4})) << "Esc leaves the filter as it was";

    click(grid->findChild<QToolButton*>(QStringLiteral("B_LimparFiltro")));
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(BandedTableViewTest, ACustomConditionIsTypedInItsDialog)
{
    QListWidget* list = openFilter(ColPeso);
    ASSERT_NE(list, nullptr);
    bool okWhileInvalid = true;
    QString hint;
    whenModalShows([&](QWidget* dialog) {
        auto* op = dialog->findChild<QComboBox*>(QStringLiteral("cmbOperador"));
        // "1.00" is refused, because '.' is the thousands mark, so OK stays disabled. Ctrl+A then
        // "1" replaces the value, and 300 is the upper bound.
        op->setCurrentIndex(op->findText(QStringLiteral("entre")));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("B_OK"));
        QTest::keyClicks(dialog->findChild<QComboBox*>(QStringLiteral("cmbValor"))->lineEdit(), QStringLiteral("1.00"));
        okWhileInvalid = ok->isEnabled();
        hint = dialog->findChild<QLabel*>(QStringLiteral("Lbl_Aviso"))->text();
        QTest::keyClick(dialog->findChild<QComboBox*>(QStringLiteral("cmbValor"))->lineEdit(), Qt::Key_A,
                        Qt::ControlModifier);
        QTest::keyClicks(dialog->findChild<QComboBox*>(QStringLiteral("cmbValor"))->lineEdit(), QStringLiteral("1"));
        QTest::keyClicks(dialog->findChild<QComboBox*>(QStringLiteral("cmbValor2"))->lineEdit(), QStringLiteral("300"));
        click(ok);
    });
    click(list->window()->findChild<QPushButton*>(QStringLiteral("B_Personalizado")));
    // The short wait lets the dialog's handler run and the filter apply.
    QTest::qWait(50);
    EXPECT_FALSE(okWhileInvalid);
    EXPECT_EQ(hint, QStringLiteral("Informe um número, como 1.234,56"));
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{2, 3}));
    EXPECT_EQ(grid->filterText(), QStringLiteral("Peso Carga entre 1,00 e 300,00"));
}

TEST_F(BandedTableViewTest, AFilterListOffersTheValuesOfTheRowsTheOtherFiltersLetThrough)
{
    // The name list skips its own Beta filter but keeps PESO > 100, so it offers only the names of
    // loads over 100.
    grid->setFilter({{ColPeso, ColumnFilter::ofCondition({FilterOperator::Greater, QStringLiteral("100")})},
                     {ColNome, ColumnFilter::ofValues({QStringLiteral("Beta")})}});
    QListWidget* list = openFilter(ColNome);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(entries(list), (QStringList{QStringLiteral("(Todos)"), QStringLiteral("Beta"), QStringLiteral("Gama €")}))
        << "the names of the loads over 100, its own filter aside";
    QTest::keyClick(list, Qt::Key_Escape);
}

TEST_F(BandedTableViewTest, AltDownFiltersTheCurrentColumnFromTheKeyboard)
{
    QTableView* table = grid->tableView();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, ColNome));
    QTest::keyClick(table, Qt::Key_Down, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QListWidget* list = popup->findChild<QListWidget*>();
    QTest::keyClick(list, Qt::Key_Space); // (Todos): none ticked
    for (int entry = 0; entry < 3; ++entry)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentItem()->text(), QStringLiteral("alfa"));
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{1}));
    EXPECT_EQ(grid->filterText(), QStringLiteral("Razão Social = \"alfa\""));
}

TEST_F(BandedTableViewTest, ThePlainViewFiltersFromItsHeaderAndMovesColumnsFreely)
{
    grid->setBandsVisible(false);
    // With bands hidden, PESO can move before SEQ. Unticking only (Vazios) drops dataset row 4,
    // whose name is null.
    dragInHeader(captionPoint(ColPeso), captionPoint(ColSeq));
    EXPECT_EQ(grid->visibleColumns(), (std::vector<int>{ColPeso, ColSeq, ColData, ColNome, ColValor, ColPerc}));
    QListWidget* list = openFilter(ColNome);
    ASSERT_NE(list, nullptr);
    clickEntry(list, QStringLiteral("(Vazios)"));
    click(list->window()->findChild<QPushButton*>(QStringLiteral("B_OK")));
    EXPECT_EQ(grid->rowOrder(), (std::vector<int>{0, 1, 2, 3}));
}
