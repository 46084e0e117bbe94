/*
 * Drives the TF_PesquisaGlobal5 search dialog through its blocking Open call, working its controls
 * from a callback that runs once the dialog shows. Every test goes through openAnd, which
 * registers that callback with whenModalShows and then calls Open. The callback sets the combos,
 * radio buttons, search text and grid, and copies what it sees into captured locals. If the dialog
 * is still visible afterwards, the callback rejects it, so Open returns either the accepted row's
 * value or a null QVariant. The checks run after Open returns, on those copies.
 */
#include "forms/TF_PesquisaGlobal5.h"
#include "SearchTestKit.h"
#include "UserInput.h"
#include "forms/StatementMarkers.h"
#include "ui/controls/DataGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

using kobri::ui::DataGrid;

namespace {

// The expectations imply these carrier rows: 1 "Ana Paula", 2 "PAULO", 3 "joana", 4 "Maria Ana"
// and 5 "O'Brien \"X\"". Field numbers passed to Open count these columns from 1, so field 1 is
// CODIGO and field 2 is NOME.
const QString Carriers = QStringLiteral("SELECT CODIGO, NOME FROM KOBRI.CLIENTE");

class PesquisaGlobal5Test : public ::testing::Test {
protected:
    // Each test starts from a fresh FixtureDatabase, so a search in one test cannot leave rows or
    // state for another.
    void SetUp() override { createCarriers(db); }

    /// Runs Open while act works the modal dialog; whatever act leaves open is cancelled.
    QVariant openAnd(const QString& sql, int resultField, int defaultField, int defaultOperator,
                     TF_PesquisaGlobal5::pgStyle style, const QString& orderField, std::function<void()> act)
    {
        // The callback must be registered before Open, because Open does not return until the
        // dialog closes. Rejecting whatever act leaves open keeps Open from waiting forever.
        whenModalShows([this, act](QWidget*) {
            act();
            if (dialog.isVisible())
                dialog.reject();
        });
        // Open's result is the resultField value of the accepted row, or null when the dialog was
        // rejected.
        return dialog.Open(sql, resultField, defaultField, defaultOperator, style, orderField);
    }
    QVariant searchOpen(std::function<void()> act)
    {
        // The result is field 1 (the code) and the default search field is 2 (NOME). The default
        // operator is 3, the style is word search, and there is no order field.
        return openAnd(Carriers, 1, 2, 3, TF_PesquisaGlobal5::pgWordSearch, QString(), act);
    }
    void search(const QString& text)
    {
        // Typing replaces the search text, and Return runs the search. When the filter leaves
        // exactly one row, that row is accepted and the dialog closes.
        typeInto(dialog.Word_Search, text);
        press(dialog.Word_Search, Qt::Key_Return);
    }
    void clickTitle(int column)
    {
        // The click lands 5 pixels inside the section's left edge, half way down the header.
        // Positions are in viewport coordinates, so a scrolled header still gets the right
        // section.
        QHeaderView* titles = dialog.DBGrid1->horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
    }

    FixtureDatabase db;
    TF_PesquisaGlobal5 dialog;
};

// One row of the filter table: which column and operator to pick, which letter-case mode to check,
// and what to type.
struct SearchCase {
    const char* name;
    int column; // entry of ComboBox1
    int op;     // entry of ComboBox2
    // A pointer to the dialog member that holds the radio button for the letter-case mode. The
    // test applies it with dialog.*c.mode.
    QRadioButton* TF_PesquisaGlobal5::*mode;
    QString text;
    QStringList codes; // rows left; one row is accepted and returned
};

TEST_F(PesquisaGlobal5Test, EveryOperatorAndLetterCaseFiltersByTheChosenColumn)
{
    using D = TF_PesquisaGlobal5;
    // Worked against the rows above: "ends, upper" with "ana" keeps joana and Maria Ana (codes 3
    // and 4). "contains, identical" keeps only joana, because "Maria Ana" has "Ana" and not "ana".
    // " ana " matches like "ana", so the typed text is trimmed. "less, upper" with "M" keeps ANA
    // PAULA and JOANA.
    const SearchCase cases[] = {
        {"starts, upper", 1, 0, &D::RadioMaiuscula, "ana", {"1"}},
        {"ends, upper", 1, 1, &D::RadioMaiuscula, "ana", {"3", "4"}},
        {"contains, upper", 1, 2, &D::RadioMaiuscula, " ana ", {"1", "3", "4"}},
        {"contains, lower", 1, 2, &D::RadioMinuscula, "ANA", {"1", "3", "4"}},
        {"contains, identical", 1, 2, &D::RadioIdentico, "ana", {"3"}},
        {"equal, identical", 1, 3, &D::RadioIdentico, "PAULO", {"2"}},
        {"less, upper", 1, 4, &D::RadioMaiuscula, "M", {"1", "3"}},
        {"less or equal on codes", 0, 5, &D::RadioMaiuscula, "2", {"1", "2"}},
        {"greater", 1, 6, &D::RadioMaiuscula, "MARIA ANA", {"2", "5"}},
        {"greater or equal", 1, 7, &D::RadioMaiuscula, "PAULO", {"2"}},
        {"different", 0, 8, &D::RadioMaiuscula, "3", {"1", "2", "4", "5"}},
        {"nothing found", 1, 2, &D::RadioMaiuscula, "ZZZ", {}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList left;
        // The value -2 means "not recorded", which is different from the -1 that an empty result
        // gives.
        int current = -2;
        const QVariant value = searchOpen([&] {
            dialog.ComboBox1->setCurrentIndex(c.column);
            dialog.ComboBox2->setCurrentIndex(c.op);
            (dialog.*c.mode)->setChecked(true);
            search(c.text);
            // Grid contents are only read when the search did not accept a single row and close
            // the dialog.
            if (dialog.isVisible()) {
                left = columnValues(*dialog.Query, 0);
                current = dialog.Query->recNo();
            }
        });
        // A case with a single remaining row expects the dialog to have accepted that row and Open
        // to return its code.
        if (c.codes.size() == 1) {
            EXPECT_EQ(value.toString(), c.codes[0]);
        } else {
            EXPECT_TRUE(value.isNull());
            EXPECT_EQ(left, c.codes);
            // After a search with results, the first row is current (recNo 0). With no rows, recNo
            // is -1.
            EXPECT_EQ(current, c.codes.isEmpty() ? -1 : 0);
        }
    }
}

TEST_F(PesquisaGlobal5Test, QuotesInTheValueMatchLiterallyAndLeaveTheTableIntact)
{
    QStringList statement;
    // With "equal" and "identical", the value holding a single quote and double quotes must match
    // carrier 5 exactly. F3 runs the search in the same way Return does.
    const QVariant value = searchOpen([&] {
        dialog.ComboBox2->setCurrentIndex(3);
        dialog.RadioIdentico->setChecked(true);
        dialog.ComboBox1->setCurrentIndex(1);
        typeInto(dialog.Word_Search, QStringLiteral("O'Brien \"X\""));
        statement = dialog.Query->sql();
        press(dialog.Word_Search, Qt::Key_F3);
    });
    EXPECT_EQ(value.toInt(), 5);
    // The table still has all five rows after the search ran with the quoted value.
    EXPECT_EQ(countRows(db, "KOBRI__CLIENTE"), 5);
    EXPECT_FALSE(dialog.Query->isActive());
}

// A second search replaces the first one's filter instead of adding to it. Clicking column titles
// then changes only the ordering.
TEST_F(PesquisaGlobal5Test, TwoSearchesLeaveOneFilterAndTitleClicksKeepIt)
{
    QStringList afterSearches, afterTitles, names, codes;
    searchOpen([&] {
        dialog.ComboBox1->setCurrentIndex(1);
        dialog.ComboBox2->setCurrentIndex(2);
        search("PAUL");
        // "PAUL" would leave only PAULO and accept it. "A" with "contains" keeps the four names
        // that have an upper-case A, so the dialog stays open.
        search("A");
        afterSearches = dialog.Query->sql();
        clickTitle(1);
        names = columnValues(*dialog.Query, 1);
        clickTitle(0);
        codes = columnValues(*dialog.Query, 0);
        afterTitles = dialog.Query->sql();
    });
    EXPECT_EQ(filterLines(afterSearches), 1);
    EXPECT_EQ(afterSearches.count(kobri::forms::StatementMarkers::Where), 1);
    // Name order here puts upper-case letters before lower-case ones, so "joana" sorts after
    // "PAULO".
    EXPECT_EQ(names, (QStringList{"Ana Paula", "Maria Ana", "PAULO", "joana"}));
    EXPECT_EQ(codes, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(filterLines(afterTitles), 1);
    // Clicking the code title replaced the name ordering: only one ORDER BY line remains, it
    // quotes the column, and it is the last line of the statement.
    EXPECT_EQ(afterTitles.last(), "ORDER BY \"CODIGO\"");
    EXPECT_EQ(afterTitles.filter("ORDER BY \"").size(), 1);
}

TEST_F(PesquisaGlobal5Test, OrderFieldOrdersTheFirstListing)
{
    QStringList names;
    // The order field is given with surrounding spaces and must still order the first listing by
    // NOME.
    openAnd(Carriers, 1, 1, 1, TF_PesquisaGlobal5::pgWordSearch, " NOME ",
            [&] { names = columnValues(*dialog.Query, 1); });
    EXPECT_EQ(names.first(), "Ana Paula");
    EXPECT_EQ(names.last(), "joana");
}

TEST_F(PesquisaGlobal5Test, RowIdIsHiddenAndUnlistedButCountsInPositions)
{
    db.exec("CREATE TABLE KOBRI__VEICULO (ROWID TEXT, PLACA TEXT, MODELO TEXT);"
            "INSERT INTO KOBRI__VEICULO VALUES ('AAA1', 'ABC1234', 'VOLVO');"
            "INSERT INTO KOBRI__VEICULO VALUES ('AAA2', 'XYZ9876', 'SCANIA')");
    QStringList listed;
    bool rowIdHidden = false;
    QString preselected;
    // Field positions count the ROWID column: result field 1 is ROWID, and default field 3 is
    // MODELO even though ROWID is not offered in ComboBox1.
    const QVariant value = openAnd("SELECT ROWID, PLACA, MODELO FROM KOBRI.VEICULO", 1, 3, 3,
                                   TF_PesquisaGlobal5::pgWordSearch, QString(), [&] {
                                       for (int i = 0; i < dialog.ComboBox1->count(); ++i)
                                           listed << dialog.ComboBox1->itemText(i);
                                       preselected = dialog.ComboBox1->currentText();
                                       rowIdHidden = dialog.DBGrid1->isColumnHidden(0);
                                       // "scan" in MODELO leaves only the SCANIA row, which is
                                       // accepted, so Open returns that row's ROWID, AAA2.
                                       search("scan");
                                   });
    EXPECT_EQ(listed, (QStringList{"PLACA", "MODELO"}));
    EXPECT_EQ(preselected, "MODELO");
    EXPECT_TRUE(rowIdHidden);
    EXPECT_EQ(value.toString(), "AAA2");
}

TEST_F(PesquisaGlobal5Test, SingleStyleHasNoSearchAndAcceptsFromTheGrid)
{
    bool panelShown = true, gridFocused = false;
    QStringList before, after;
    const QVariant value =
        openAnd(Carriers + " ORDER BY CODIGO", 2, 1, 1, TF_PesquisaGlobal5::pgSingle, QString(), [&] {
            panelShown = dialog.Panel1->isVisible() || dialog.B_Localiza->isVisible();
            gridFocused = dialog.DBGrid1->hasFocus();
            before = dialog.Query->sql();
            // F3 does not run a search in this style, so the statement stays unchanged.
            QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
            after = dialog.Query->sql();
            // Down moves from the first row to the second, and Return accepts it.
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Down);
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
        });
    EXPECT_FALSE(panelShown);
    EXPECT_TRUE(gridFocused);
    EXPECT_EQ(before, after);
    EXPECT_EQ(value.toString(), "PAULO");
}

TEST_F(PesquisaGlobal5Test, KeysOfTheSearchPanel)
{
    bool localizaEnabledEmpty = true, focusInList = false, textSelected = false;
    searchOpen([&] {
        // When the dialog opens, focus is in the search text.
        textSelected = dialog.Word_Search->hasFocus();
        typeInto(dialog.Word_Search, "");
        // The search button is disabled while the search text is empty.
        localizaEnabledEmpty = dialog.B_Localiza->isEnabled();
        typeInto(dialog.Word_Search, "A");
        // "A" matches several rows, so the dialog stays open and focus moves to the grid.
        press(dialog.Word_Search, Qt::Key_Return);
        focusInList = dialog.DBGrid1->hasFocus();
    });
    EXPECT_TRUE(textSelected);
    EXPECT_FALSE(localizaEnabledEmpty);
    EXPECT_TRUE(focusInList);

    // The search text stays for the next use, offered selected; Esc cancels from anywhere.
    QString kept, selected;
    // The same dialog object is opened a second time. The text from the earlier search is still
    // there and offered selected.
    const QVariant value = searchOpen([&] {
        kept = dialog.Word_Search->text();
        selected = dialog.Word_Search->selectedText();
        // Escape pressed on the operator combo, not on the search text, still cancels, so Open
        // returns null.
        press(dialog.ComboBox2, Qt::Key_Escape);
    });
    EXPECT_EQ(kept, "A");
    EXPECT_EQ(selected, "A");
    EXPECT_TRUE(value.isNull());
}

TEST_F(PesquisaGlobal5Test, DownInTheSearchTextMovesToTheListWithoutSearching)
{
    const Qt::Key moves[] = {Qt::Key_Down, Qt::Key_PageDown};
    for (Qt::Key key : moves) {
        int rowsListed = 0;
        bool focusInList = false;
        QString textLeft;
        const QVariant value = searchOpen([&] {
            // The text would match nothing, so still seeing all five rows afterwards shows that no
            // search ran.
            typeInto(dialog.Word_Search, "nobody has this name");
            press(dialog.Word_Search, key);
            focusInList = dialog.DBGrid1->hasFocus();
            rowsListed = columnValues(*dialog.Query, 0).size();
            textLeft = dialog.Word_Search->text();
            // With all rows in their first order, Down then Return accepts the second row, code 2.
            press(dialog.DBGrid1, Qt::Key_Down);
            press(dialog.DBGrid1, Qt::Key_Return);
        });
        EXPECT_TRUE(focusInList) << key;
        EXPECT_EQ(rowsListed, 5) << key;
        EXPECT_EQ(textLeft, "nobody has this name") << key;
        EXPECT_EQ(value.toString(), "2") << key;
    }

    bool stayedInText = false;
    searchOpen([&] {
        // Left only moves the cursor inside the text and does not move focus to the grid.
        press(dialog.Word_Search, Qt::Key_Left);
        stayedInText = dialog.Word_Search->hasFocus();
    });
    EXPECT_TRUE(stayedInText);
}

TEST_F(PesquisaGlobal5Test, ColumnsAreWideEnoughForTheirTitlesAndNames)
{
    // The middle column cuts names to 4 characters, so its title "Nome Fantasia" is wider than any
    // of its cells.
    const QString sql = QStringLiteral("SELECT CODIGO \"Código\", substr(NOME, 1, 4) \"Nome Fantasia\","
                                       " NOME \"Razão Social\" FROM KOBRI.CLIENTE");
    QStringList cut;
    openAnd(sql, 1, 2, 3, TF_PesquisaGlobal5::pgWordSearch, QString(), [&] {
        DataGrid* grid = dialog.DBGrid1;
        const QFontMetrics titles(grid->horizontalHeader()->font());
        const QFontMetrics cells(grid->font());
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            int widest = titles.horizontalAdvance(grid->model()->headerData(column, Qt::Horizontal).toString());
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                widest = std::max(widest, cells.horizontalAdvance(grid->model()->index(row, column).data().toString()));
            // A width equal to the widest text also counts as cut, because each column must be
            // strictly wider than its title and its cells.
            if (grid->columnWidth(column) <= widest)
                cut << grid->model()->headerData(column, Qt::Horizontal).toString();
        }
    });
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
}

TEST_F(PesquisaGlobal5Test, RestoringTheMinimisedDialogLeavesTheTypedTextAsItWas)
{
    QString typed;
    searchOpen([&] {
        typeInto(dialog.Word_Search, "AN");
        minimiseAndRestore(&dialog);
        // If restoring selected the text, typing "A" would replace "AN" instead of appending to
        // it.
        QTest::keyClicks(dialog.Word_Search, "A");
        typed = dialog.Word_Search->text();
    });
    EXPECT_EQ(typed, "ANA");
}

} // namespace
