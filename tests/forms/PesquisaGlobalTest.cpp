/*
 * Tests the modal search dialog TF_PesquisaGlobal against a test table of four clients. Each test
 * sets the statement, the result column and the word-search flag. openAnd() then queues the test's
 * actions to run once the dialog is the active modal, and calls the blocking Open(). Message boxes
 * are answered by a hook that records their texts. The tests check the returned value,
 * GetResults(), the search pattern, the sorting by title clicks and the recovery after a failed
 * ordering.
 */
#include "TestDatabase.h"
#include "UserInput.h"
#include "db/Query.h"
#include "forms/FormTestBase.h"
#include "forms/TF_PesquisaGlobal.h"
#include "ui/Dialogs.h"
#include "ui/controls/DataGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>

using kobri::ui::DataGrid;

namespace
{

class PesquisaGlobalTest : public FormTestBase
{
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral("CREATE TABLE CLIENTE (CODIGO INTEGER, NOME TEXT);"
                               "INSERT INTO CLIENTE VALUES (1, 'ANA PAULA');"
                               "INSERT INTO CLIENTE VALUES (2, 'PAULO');"
                               "INSERT INTO CLIENTE VALUES (3, 'JOANA');"
                               "INSERT INTO CLIENTE VALUES (4, 'MARIA ANA')"));
        // Each message is recorded and answered OK, so no box blocks the test; TearDown clears the
        // hook because the lambda captures the fixture.
        kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind, int) {
            messages << text;
            return int(kobri::ui::mbOK);
        });
    }
    void TearDown() override { kobri::ui::setMessageAnswerer({}); }

    void useStatement(const QStringList& lines, int resultField, bool wordSearch)
    {
        dialog.Query->setSql(lines);
        dialog.ResultField = resultField;
        dialog.WordSearch = wordSearch;
    }

    /// Runs Open() while act works the modal dialog; whatever act leaves open is cancelled.
    QVariant openAnd(std::function<void()> act)
    {
        // The action is queued before Open() because Open() blocks in its modal loop. Rejecting a
        // dialog that is still visible makes Open() return.
        whenModal([this, act](QWidget*) {
            act();
            if (dialog.isVisible())
                dialog.reject();
        });
        return dialog.Open();
    }

    void press(QWidget* w, Qt::Key key)
    {
        w->setFocus();
        QTest::keyClick(w, key);
    }

    void clickTitle(int column)
    {
        QHeaderView* titles = dialog.DBGrid1->horizontalHeader();
        // The click lands 5 pixels inside the left edge of the column's title, halfway down.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
    }

    // Column 1 is NOME, read at row 0 of the current query.
    QString firstName() const { return dialog.Query->fieldAt(0, 1).asString(); }

    TestDatabase db;
    TF_PesquisaGlobal dialog;
    QStringList messages;
};

const QStringList ByCode{"SELECT CODIGO, NOME FROM CLIENTE", "ORDER BY CODIGO"};

TEST_F(PesquisaGlobalTest, AcceptingReturnsTheResultColumnAndKeepsTheRow)
{
    // The result field is 1-based here: field 2 is NOME, and Down from the first row selects
    // PAULO.
    useStatement(ByCode, 2, false);
    const QVariant accepted = openAnd([this] {
        EXPECT_FALSE(dialog.Panel1->isVisible());
        EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
        EXPECT_EQ(dialog.Query->recordCount(), 4);
        press(dialog.DBGrid1, Qt::Key_Down);
        press(dialog.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(accepted.toString(), QStringLiteral("PAULO"));
    EXPECT_EQ(dialog.GetResults(1).toLongLong(), 2);
    // Closing the dialog deactivates its query.
    EXPECT_FALSE(dialog.Query->isActive());

    // F3 leaves the dialog open and Escape cancels it; a cancel returns null, yet GetResults still
    // holds the row accepted before.
    const QVariant cancelled = openAnd([this] {
        press(dialog.DBGrid1, Qt::Key_F3);
        EXPECT_TRUE(dialog.isVisible());
        press(dialog.DBGrid1, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(cancelled.isNull());
    EXPECT_EQ(dialog.GetResults(2).toString(), QStringLiteral("PAULO"));
}

TEST_F(PesquisaGlobalTest, AcceptingAnEmptyListReturnsNull)
{
    // An empty result, so Return has no row to accept.
    useStatement({"SELECT CODIGO, NOME FROM CLIENTE WHERE 1 = 0"}, 1, false);
    const QVariant value = openAnd([this] { press(dialog.DBGrid1, Qt::Key_Return); });
    EXPECT_TRUE(value.isNull());
}

struct SearchCase {
    const char* mode;
    const char* typed;
    const char* pattern;
    int rows;
};

TEST_F(PesquisaGlobalTest, SearchSendsTheTrimmedUpperCaseTextAsAPattern)
{
    useStatement({"SELECT CODIGO, NOME FROM CLIENTE", "WHERE NOME LIKE :WordSearch", "ORDER BY CODIGO"}, 1, true);
    // The radio buttons select contains, starts-with and ends-with patterns. "%ANA%" matches ANA
    // PAULA, JOANA and MARIA ANA for 3 rows. "ANA%" matches only ANA PAULA. "%ANA" matches JOANA
    // and MARIA ANA. The quote in "o'b" goes in as a parameter value and matches no row.
    const SearchCase cases[] = {
        {"RadioButton1", "  ana ", "%ANA%", 3},
        {"RadioButton2", "ana", "ANA%", 1},
        {"RadioButton3", " Ana", "%ANA", 2},
        {"RadioButton1", "o'b", "%O'B%", 0},
    };
    for (const SearchCase& c : cases) {
        openAnd([&] {
            // every use starts with an empty text listing every row
            EXPECT_TRUE(dialog.Word_Search->hasFocus());
            EXPECT_EQ(dialog.Word_Search->text(), QString());
            EXPECT_EQ(dialog.Query->recordCount(), 4);
            find<QRadioButton>(&dialog, QString::fromLatin1(c.mode))->setChecked(true);
            QTest::keyClicks(dialog.Word_Search, QString::fromUtf8(c.typed));
            press(dialog.Word_Search, Qt::Key_Return);
            EXPECT_EQ(dialog.Query->paramValue(QStringLiteral("WordSearch")).value.toString(),
                      QString::fromUtf8(c.pattern));
            EXPECT_EQ(dialog.Query->recordCount(), c.rows) << c.typed;
            EXPECT_TRUE(dialog.DBGrid1->hasFocus());
            EXPECT_TRUE(dialog.isVisible());
        });
    }
}

TEST_F(PesquisaGlobalTest, RestoringTheMinimisedDialogKeepsTheSearch)
{
    useStatement({"SELECT CODIGO, NOME FROM CLIENTE", "WHERE NOME LIKE :WordSearch", "ORDER BY CODIGO"}, 1, true);
    QString text;
    int rows = 0;
    openAnd([&] {
        QTest::keyClicks(dialog.Word_Search, "ana");
        press(dialog.Word_Search, Qt::Key_Return);
        minimiseAndRestore(&dialog);
        text = dialog.Word_Search->text();
        rows = dialog.Query->recordCount();
    });
    EXPECT_EQ(text, "ana");
    EXPECT_EQ(rows, 3);
}

TEST_F(PesquisaGlobalTest, TitleClicksAlternateAscendingAndDescending)
{
    useStatement(ByCode, 1, false);
    openAnd([this] {
        QStringList firsts;
        // Three clicks on the NOME title sort ascending, descending and ascending again, which
        // shows in the first name.
        for (int click = 0; click < 3; ++click) {
            clickTitle(1);
            firsts << firstName();
        }
        EXPECT_EQ(firsts, (QStringList{"ANA PAULA", "PAULO", "ANA PAULA"}));
        EXPECT_TRUE(messages.isEmpty());
    });
}

TEST_F(PesquisaGlobalTest, AFailedOrderingRunsThePreviousStatementAgain)
{
    const QStringList nested{"SELECT * FROM (SELECT CODIGO, NOME FROM CLIENTE ORDER BY NOME)"};
    useStatement(nested, 1, false);
    openAnd([&] {
        // Ordering by the first column fails on this statement; the dialog reports it, restores
        // the statement and runs it again.
        clickTitle(0);
        EXPECT_EQ(messages, QStringList{"Erro no filtro!"});
        EXPECT_EQ(dialog.Query->sql(), nested);
        EXPECT_TRUE(dialog.Query->isActive());
        EXPECT_EQ(firstName(), QStringLiteral("ANA PAULA"));
        EXPECT_TRUE(dialog.isVisible());
    });
}

} // namespace
