/*
 * Tests DataGrid, a table view bound to a Query through a DataSource, over a three-row CLIENTE
 * table ordered by CODIGO: row 0 is ANA, row 1 is BRUNO with a NULL VALOR, and row 2 is CARLA. The
 * fixture wires grid, source and query before the query opens, and the grid then follows open,
 * close and record moves. The tests cover the column set, automatic widths, the current-record
 * mark in the vertical header, record syncing in both directions, selection by bookmark, and title
 * clicks. The window is shown and activated so key and mouse input land on the grid.
 */
#include "ui/controls/DataGrid.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "db/DataSource.h"
#include "db/Query.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using kobri::ui::DataGrid;
using kobri::ui::DataGridColumn;

namespace
{

class DataGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral("CREATE TABLE CLIENTE (CODIGO INTEGER, NOME TEXT, VALOR REAL);"
                               "INSERT INTO CLIENTE VALUES (3, 'CARLA', 1234.5);"
                               "INSERT INTO CLIENTE VALUES (1, 'ANA', 10);"
                               "INSERT INTO CLIENTE VALUES (2, 'BRUNO', NULL)"));
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql({QStringLiteral("SELECT CODIGO, NOME, VALOR FROM CLIENTE ORDER BY CODIGO")});
        source.setDataset(&query);
        grid = new DataGrid(&window);
        grid->resize(400, 200);
        grid->setDataSource(&source);
        window.resize(420, 220);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Reads a cell's display text, so formats and NULLs appear as the user sees them.
    QString cell(int row, int column) const { return grid->model()->index(row, column).data().toString(); }

    QPoint cellCentre(int row, int column) const
    {
        // Gives the centre of a cell in viewport coordinates, for mouse clicks.
        return grid->visualRect(grid->model()->index(row, column)).center();
    }

    TestDatabase db;
    kobri::db::Query query;
    kobri::db::DataSource source;
    QWidget window;
    DataGrid* grid = nullptr;
};

TEST_F(DataGridTest, ShowsEveryFieldWhenNoColumnsAreDeclared)
{
    // The tester checks the model's consistency on every change during the test and aborts at the
    // first fault.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    query.open();
    // A format set after open still applies: 1234.5 shows as 1.234,50, and BRUNO's NULL VALOR
    // shows as an empty string.
    query.setDisplayFormat(QStringLiteral("VALOR"), QStringLiteral("#,##0.00"));
    ASSERT_EQ(grid->model()->rowCount(), 3);
    ASSERT_EQ(grid->model()->columnCount(), 3);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("ANA"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(cell(1, 2), QString());
    query.close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

TEST_F(DataGridTest, ShowsDeclaredColumns)
{
    // Each column gives the field, title, width and whether it is shown. An empty title falls back
    // to the field name, and CODIGO stays in the model at index 1 but hidden.
    grid->setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 120, true},
                      {QStringLiteral("CODIGO"), QStringLiteral("Código"), 50, false},
                      {QStringLiteral("VALOR"), QString(), 80, true}});
    query.open();
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("VALOR"));
    EXPECT_EQ(grid->columnWidth(0), 120);
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_EQ(cell(1, 0), QStringLiteral("BRUNO"));
    EXPECT_EQ(grid->fieldName(1), QStringLiteral("CODIGO"));
}

TEST_F(DataGridTest, FieldColumnsFitTheirTitlesAndContentsUpToALimit)
{
    const QString razao = QStringLiteral("TRANSPORTADORA RODOVIARIA DO OESTE LTDA");
    const QString longText(300, u'W');
    db.exec(QStringLiteral("CREATE TABLE TRANSP (CODIGO INTEGER, FANTASIA TEXT, RAZAO TEXT, OBS TEXT);"
                           "INSERT INTO TRANSP VALUES (7, 'ALFA', 'RODO', 'curta');"
                           "INSERT INTO TRANSP VALUES (12345678, 'BETA', '%1', '%2')")
                .arg(razao, longText));
    // The aliases become the titles, so widths must fit the accented captions as well as the
    // values.
    query.setSql({QStringLiteral("SELECT CODIGO AS \"Código\", FANTASIA AS \"Nome Fantasia\","),
                  QStringLiteral("RAZAO AS \"Razão Social\", OBS AS \"Observação\" FROM TRANSP")});
    query.open();
    const QFontMetrics titles(grid->horizontalHeader()->font());
    const QFontMetrics cells(grid->font());
    struct Case {
        const char* caption;
        QString widest;
    };
    const Case cases[] = {{"Código", "12345678"}, {"Nome Fantasia", "BETA"}, {"Razão Social", razao}};
    for (int column = 0; column < 3; ++column) {
        const Case& c = cases[column];
        SCOPED_TRACE(c.caption);
        // Each width exceeds both its title and its widest value, measured with the header font
        // and the cell font.
        EXPECT_GT(grid->columnWidth(column), titles.horizontalAdvance(QString::fromUtf8(c.caption)));
        EXPECT_GT(grid->columnWidth(column), cells.horizontalAdvance(c.widest));
    }
    // Very long texts are cut at a width still readable on the screen.
    const int observacao = grid->columnWidth(3);
    EXPECT_GT(observacao, titles.horizontalAdvance(QStringLiteral("Observação")));
    // The 300-character text would be far too wide, so its column is capped between 30 and 60
    // average character widths.
    EXPECT_GE(observacao, 30 * cells.averageCharWidth());
    EXPECT_LE(observacao, 60 * cells.averageCharWidth());
}

TEST_F(DataGridTest, CurrentRecordFollowsTheDatasetBothWays)
{
    query.open();
    // setRecNo is zero-based here. Record 2 makes row 2 current and puts the U+25B6 mark in its
    // vertical header, while other rows' headers stay blank.
    query.setRecNo(2);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Vertical).toString(), QString());

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Up);
    // Moving in the grid moves the dataset. Up from row 2 makes record 1 current, and a click on
    // row 0, column 1 makes record 0 current with column 1 selected.
    EXPECT_EQ(query.recNo(), 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(0, 1));
    EXPECT_EQ(query.recNo(), 0);
    EXPECT_EQ(grid->selectedIndex(), 1);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
}

/// Collects the regions a widget is asked to paint.
class PaintedRegions : public QObject
{
public:
    // Watches the widget's paint events through an event filter.
    explicit PaintedRegions(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the paint go ahead; only its region is recorded.
        return false;
    }
};

TEST_F(DataGridTest, TheCurrentRecordMarkIsRepaintedWhereItLeavesAndWhereItArrives)
{
    grid->setMultiSelect(true); // the ticks stay: only the mark tells which record is current
    query.open();
    QHeaderView* indicator = grid->verticalHeader();
    // Pending paints are flushed before the recorder is installed, so it collects only the
    // repaints the move causes.
    QApplication::processEvents();
    auto sectionRect = [indicator](int row) {
        // Gives the rectangle of a row's section in the header viewport.
        return QRect(0, indicator->sectionViewportPosition(row), indicator->viewport()->width(),
                     indicator->sectionSize(row));
    };
    PaintedRegions paints(indicator->viewport());

    query.setRecNo(2);
    QApplication::processEvents();

    // Moving from record 0 to record 2 must repaint both the old mark position and the new one.
    EXPECT_TRUE(paints.painted.contains(sectionRect(0)));
    EXPECT_TRUE(paints.painted.contains(sectionRect(2)));
}

TEST_F(DataGridTest, TabMovesBetweenCellsAndTheSelectedColumnCanBeSet)
{
    query.open();
    grid->setFocus();
    // Tab moves to the next column and keeps focus inside the grid.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->selectedIndex(), 1);
    EXPECT_TRUE(grid->hasFocus());
    // Changing the selected column leaves the current record at 0.
    grid->setSelectedIndex(2);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    EXPECT_EQ(query.recNo(), 0);
}

TEST_F(DataGridTest, MultiSelectionGivesBookmarksInDatasetOrder)
{
    grid->setMultiSelect(true);
    query.open();
    // Ctrl-clicks add rows without clearing the selection. Picked as rows 2 then 0, the bookmarks
    // come back sorted as 0, 2, which equal the row numbers with this data.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(2, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(0, 0));
    const QList<kobri::db::Query::Bookmark> expected{0, 2};
    EXPECT_EQ(grid->selectedBookmarks(), expected);
    // moving the dataset keeps the selection
    query.setRecNo(1);
    EXPECT_EQ(grid->selectedBookmarks(), expected);
    query.close();
    query.open();
    // Reopening the dataset clears the selection.
    EXPECT_TRUE(grid->selectedBookmarks().isEmpty());
}

TEST_F(DataGridTest, BookmarksAreSelectedTogetherAndThoseOfNoRecordPassedOver)
{
    query.open();
    grid->selectBookmarks({1, 2}); // single selection: only the current record stays selected
    EXPECT_EQ(grid->selectedBookmarks(), QList<kobri::db::Query::Bookmark>{0});

    grid->setMultiSelect(true);
    // Bookmarks -1 and 7 match no record and are skipped, and the duplicate 2 is taken once. The
    // later call adds to the selection instead of replacing it.
    grid->selectBookmarks({2, -1, 0, 2, 7});
    EXPECT_EQ(grid->selectedBookmarks(), (QList<kobri::db::Query::Bookmark>{0, 2}));
    grid->selectBookmarks({1});
    EXPECT_EQ(grid->selectedBookmarks(), (QList<kobri::db::Query::Bookmark>{0, 1, 2}));
}

TEST_F(DataGridTest, SignalsTitleClicks)
{
    query.open();
    QSignalSpy clicked(grid, &DataGrid::titleClicked);
    QHeaderView* titles = grid->horizontalHeader();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(1) + 5, titles->height() / 2));
    ASSERT_EQ(clicked.count(), 1);
    // The signal carries the clicked column's index, and the title font is bold afterwards.
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(titles->font().bold());
}

} // namespace
