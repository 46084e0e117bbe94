/*
 * Works TF_PesquisaGlobal2 as a user would. Each test calls openAnd, which runs the blocking Open
 * while a callback, run once the modal dialog shows, types, clicks and presses keys. The test then
 * compares what the callback read inside the dialog and what Open returned. The fixture holds the
 * clients and a vehicle table whose first column is named ROWID.
 */
#include "forms/TF_PesquisaGlobal2.h"
#include "SearchTestKit.h"
#include "UserInput.h"
#include "ui/controls/DataGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class PesquisaGlobal2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        createCarriers(db);
        // A column named ROWID shadows SQLite's own row id, so the list must show it like any
        // other column.
        db.exec("CREATE TABLE KOBRI__VEICULO (ROWID TEXT, PLACA TEXT);"
                "INSERT INTO KOBRI__VEICULO VALUES ('AAA1', 'ABC1234');"
                "INSERT INTO KOBRI__VEICULO VALUES ('AAA2', 'XYZ9876')");
    }

    // The callback is registered before Open because Open blocks until the dialog closes. A dialog
    // the callback leaves open is rejected so that Open returns. The third and fourth arguments
    // are fixed at 2 and 1 for every test here.
    QVariant openAnd(const QString& sql, int resultField, TF_PesquisaGlobal2::pgStyle style, std::function<void()> act)
    {
        whenModalShows([this, act](QWidget*) {
            act();
            if (dialog.isVisible())
                dialog.reject();
        });
        return dialog.Open(sql, resultField, 2, 1, style);
    }

    FixtureDatabase db;
    TF_PesquisaGlobal2 dialog;
};

TEST_F(PesquisaGlobal2Test, ContainsComesFirstAndOneMatchLeavesTheDialogOpen)
{
    QString op;
    QStringList left;
    bool stillOpen = false;
    // Result field 2 makes Open return the NOME of the chosen row.
    const QVariant value = openAnd("SELECT CODIGO, NOME FROM KOBRI.CLIENTE", 2, TF_PesquisaGlobal2::pgWordSearch, [&] {
        op = dialog.ComboBox2->currentText();
        typeInto(dialog.Word_Search, "paulo");
        // With lower case, "paulo" matches only PAULO; "ana paula" holds "paula", not "paulo".
        press(dialog.RadioMinuscula, Qt::Key_Return); // Enter anywhere in the search panel searches
        stillOpen = dialog.isVisible();
        left = columnValues(*dialog.Query, 0);
        // Enter in the list accepts the one remaining row, so Open returns "PAULO".
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(op, "Contendo");
    // A single match does not end the dialog; the user still has to accept it.
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(left, QStringList{"2"});
    EXPECT_EQ(value.toString(), "PAULO");
}

TEST_F(PesquisaGlobal2Test, QuotedValueMatchesLiterally)
{
    QStringList left;
    openAnd("SELECT CODIGO, NOME FROM KOBRI.CLIENTE", 1, TF_PesquisaGlobal2::pgWordSearch, [&] {
        dialog.RadioIdentico->setChecked(true);
        // The text holds a single and a double quote and must match row 5 as plain text.
        typeInto(dialog.Word_Search, "'Brien \"");
        dialog.B_Pesquisa->click();
        // Searching twice still leaves a single filter line, and the table keeps its five rows
        // afterwards.
        dialog.B_Pesquisa->click();
        left = columnValues(*dialog.Query, 0);
        EXPECT_EQ(filterLines(dialog.Query->sql()), 1);
    });
    EXPECT_EQ(left, QStringList{"5"});
    EXPECT_EQ(countRows(db, "KOBRI__CLIENTE"), 5);
}

TEST_F(PesquisaGlobal2Test, RowIdIsListedAndShown)
{
    QStringList listed;
    bool hidden = true;
    openAnd("SELECT ROWID, PLACA FROM KOBRI.VEICULO", 1, TF_PesquisaGlobal2::pgWordSearch, [&] {
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            listed << dialog.ComboBox1->itemText(i);
        // Column 0 is ROWID; it must be visible, not hidden as a row id.
        hidden = dialog.DBGrid1->isColumnHidden(0);
    });
    EXPECT_EQ(listed, (QStringList{"ROWID", "PLACA"}));
    EXPECT_FALSE(hidden);
}

TEST_F(PesquisaGlobal2Test, EscAndF3ActOnlyFromTheGrid)
{
    bool openAfterEscInPanel = false;
    QStringList before, afterF3;
    const QVariant value = openAnd("SELECT CODIGO, NOME FROM KOBRI.CLIENTE", 1, TF_PesquisaGlobal2::pgWordSearch, [&] {
        // Esc in the search panel leaves the dialog open.
        press(dialog.Word_Search, Qt::Key_Escape);
        openAfterEscInPanel = dialog.isVisible();
        before = dialog.Query->sql();
        // F3 in the list searches, adding one filter line to the statement.
        press(dialog.DBGrid1, Qt::Key_F3);
        afterF3 = dialog.Query->sql();
        // Esc in the list cancels: Open gives a null value and the query is closed.
        press(dialog.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(openAfterEscInPanel);
    EXPECT_EQ(filterLines(before), 0);
    EXPECT_EQ(filterLines(afterF3), 1);
    EXPECT_TRUE(value.isNull());
    EXPECT_FALSE(dialog.Query->isActive());
}

TEST_F(PesquisaGlobal2Test, RestoringTheMinimisedDialogLeavesTheFocusWhereItWas)
{
    bool gridFocused = false;
    openAnd("SELECT CODIGO, NOME FROM KOBRI.CLIENTE", 1, TF_PesquisaGlobal2::pgWordSearch, [&] {
        dialog.DBGrid1->setFocus();
        // Both focus checks are made after restoring, because restoring must not move the focus
        // back to the search text.
        minimiseAndRestore(&dialog);
        gridFocused = dialog.DBGrid1->hasFocus();
    });
    EXPECT_TRUE(gridFocused);
}

TEST_F(PesquisaGlobal2Test, SingleStyleHidesThePanel)
{
    bool panel = true, f3Enabled = true;
    const QVariant value = openAnd("SELECT CODIGO, NOME FROM KOBRI.CLIENTE", 1, TF_PesquisaGlobal2::pgSingle, [&] {
        // With pgSingle the search panel is hidden and the F3 action is disabled.
        panel = dialog.Panel1->isVisible();
        f3Enabled = dialog.Pesquisar1->isEnabled();
        dialog.DBGrid1->setFocus();
        const QPoint cell = dialog.DBGrid1->visualRect(dialog.DBGrid1->model()->index(2, 0)).center();
        QTest::mouseClick(dialog.DBGrid1->viewport(), Qt::LeftButton, {}, cell);
        // Row index 2 of the unfiltered list is code 3, which the double click returns.
        QTest::mouseDClick(dialog.DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    });
    EXPECT_FALSE(panel);
    EXPECT_FALSE(f3Enabled);
    EXPECT_EQ(value.toString(), "3");
}

TEST_F(PesquisaGlobal2Test, TitleClickOrdersTheFilteredListAndOkReturnsItsFirstRow)
{
    QStringList codes, statement;
    const QVariant value = openAnd("SELECT CODIGO, NOME FROM KOBRI.CLIENTE", 1, TF_PesquisaGlobal2::pgWordSearch, [&] {
        typeInto(dialog.Word_Search, "a");
        dialog.B_Pesquisa->click();
        const QHeaderView* titles = dialog.DBGrid1->horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(1) + 5, titles->height() / 2));
        codes = columnValues(*dialog.Query, 0);
        statement = dialog.Query->sql();
        dialog.B_OK->click();
    });
    // Ordering by NOME compares the exact letters, so the upper-case "PAULO" sorts before "joana".
    EXPECT_EQ(codes, (QStringList{"1", "4", "2", "3"})); // "Ana Paula", "Maria Ana", "PAULO", "joana"
    EXPECT_EQ(filterLines(statement), 1);
    EXPECT_EQ(statement.last(), "ORDER BY \"NOME\"");
    // After reordering, the current row is the first one, so OK returns code "1".
    EXPECT_EQ(value.toString(), "1");
}

TEST_F(PesquisaGlobal2Test, EachWayOfEndingTheDialogGivesItsResult)
{
    struct Case {
        const char* name;
        std::function<void(TF_PesquisaGlobal2&)> end;
        QVariant value;
    };
    // Each case either accepts the current row, giving "2", or cancels, giving a null value; Shift
    // and Ctrl with the keypad Enter still accept.
    const Case cases[] = {
        {"OK", [](TF_PesquisaGlobal2& d) { d.B_OK->click(); }, QStringLiteral("2")},
        {"Cancela", [](TF_PesquisaGlobal2& d) { d.B_Cancela->click(); }, QVariant()},
        {"Enter in the list", [](TF_PesquisaGlobal2& d) { press(d.DBGrid1, Qt::Key_Return); }, QStringLiteral("2")},
        {"Esc in the list", [](TF_PesquisaGlobal2& d) { press(d.DBGrid1, Qt::Key_Escape); }, QVariant()},
        {"Shift+Enter in the list",
         [](TF_PesquisaGlobal2& d) {
             d.DBGrid1->setFocus();
             QTest::keyClick(d.DBGrid1, Qt::Key_Return, Qt::ShiftModifier);
         },
         QStringLiteral("2")},
        {"Ctrl+Enter of the keypad in the list",
         [](TF_PesquisaGlobal2& d) {
             d.DBGrid1->setFocus();
             QTest::keyClick(d.DBGrid1, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
         },
         QStringLiteral("2")},
    };
    for (const Case& c : cases) {
        bool endedByTheCase = false;
        const QVariant value =
            openAnd("SELECT CODIGO, NOME FROM KOBRI.CLIENTE", 1, TF_PesquisaGlobal2::pgWordSearch, [&] {
                // Moving to the second row makes every accepting way of ending return code "2".
                dialog.Query->next();
                c.end(dialog);
                endedByTheCase = !dialog.isVisible();
            });
        EXPECT_TRUE(endedByTheCase) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        // Whatever way the dialog ends, the query is closed afterwards.
        EXPECT_FALSE(dialog.Query->isActive()) << c.name;
    }
}

TEST_F(PesquisaGlobal2Test, ShowingPutsTheFocusInTheSearchTextWhichKeepsTheLastSearch)
{
    // The text is set before Open to stand for the search left by an earlier use.
    dialog.Word_Search->setText("ana");
    bool focused = false;
    QString text;
    openAnd("SELECT CODIGO, NOME FROM KOBRI.CLIENTE", 1, TF_PesquisaGlobal2::pgWordSearch, [&] {
        focused = dialog.Word_Search->hasFocus();
        text = dialog.Word_Search->text();
    });
    EXPECT_TRUE(focused);
    EXPECT_EQ(text, "ana");
}

} // namespace
