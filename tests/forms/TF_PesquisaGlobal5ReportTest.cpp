/*
 * Works TF_PesquisaGlobal5Report, whose Open takes its settings from parametrosPesquisa and
 * returns an optional list of keys. It returns no list when the dialog is cancelled or closed, or
 * when it cannot list the rows. Otherwise it returns the keys of the ticked rows with multiple
 * selection, or of the current row without it. Tests fill parametrosPesquisa before every Open,
 * because each use clears it again. Open runs with a callback that works the shown dialog. The
 * tests then check the keys, the rows listed, the messages caught by the answerer, and that the
 * parameters are reset.
 */
#include "forms/TF_PesquisaGlobal5Report.h"
#include "SearchTestKit.h"
#include "UserInput.h"
#include "grid/BandedTableView.h"
#include "grid/GridControl.h"
#include "ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// SEL is stored 0 in the table, so any tick written back to the database would show.
const QString MultiCarriers = QStringLiteral("SELECT SEL, CODIGO, NOME, ATIVO FROM KOBRI.TRANSP ORDER BY CODIGO");

class PesquisaGlobal5ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GAMA is the one inactive carrier. TRANSP_INATIVOS copies the rows without the SEL
        // column, so that statement can only be used for single selection.
        db.exec("CREATE TABLE KOBRI__TRANSP (CODIGO INTEGER NOT NULL, NOME TEXT, ATIVO INTEGER, SEL INTEGER);"
                "INSERT INTO KOBRI__TRANSP VALUES (1, 'ALFA', 1, 0);"
                "INSERT INTO KOBRI__TRANSP VALUES (2, 'BETA', 1, 0);"
                "INSERT INTO KOBRI__TRANSP VALUES (3, 'GAMA', 0, 0);"
                "INSERT INTO KOBRI__TRANSP VALUES (4, 'DELTA', 1, 0);"
                "CREATE TABLE KOBRI__TRANSP_INATIVOS (CODIGO INTEGER NOT NULL, NOME TEXT, ATIVO INTEGER);"
                "INSERT INTO KOBRI__TRANSP_INATIVOS SELECT CODIGO, NOME, ATIVO FROM KOBRI__TRANSP");
        // Every message box is answered OK at once and recorded, so no box blocks the test and the
        // texts can be compared.
        kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind, int) {
            messages << text;
            return int(kobri::ui::mbOK);
        });
    }
    void TearDown() override { kobri::ui::setMessageAnswerer({}); }

    // Open clears the parameters after each use, so this must run before every multi-select Open.
    void multi(const QString& sql = MultiCarriers)
    {
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    }
    /// Runs Open while act works the modal dialog; act ends it (OK) or it is cancelled.
    std::optional<QStringList> openAnd(std::function<void()> act)
    {
        // Registered before Open, which blocks; a dialog still visible after act is rejected so
        // that Open returns with no keys.
        whenModalShows([this, act](QWidget*) {
            act();
            if (dialog.isVisible())
                dialog.reject();
        });
        return dialog.Open();
    }
    QTableView* table() const { return dialog.cxGrid1DBTableView1->tableView(); }
    // Column 0 of the query is SEL, the tick of each row.
    QStringList ticks() const { return columnValues(*dialog.Query, 0); }
    void clickTick(int row)
    {
        // The click lands 10 pixels in from the left edge of the tick cell, on the check box,
        // rather than at the centre.
        const QRect cell = table()->visualRect(table()->model()->index(row, 0));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
    }
    void clickOK() { dialog.B_OK->click(); }

    FixtureDatabase db;
    TF_PesquisaGlobal5Report dialog;
    QStringList messages;
};

TEST_F(PesquisaGlobal5ReportTest, MultiSelectReturnsOnlyTickedRowsOfTheActiveList)
{
    multi();
    QStringList shown;
    const auto keys = openAnd([&] {
        shown = columnValues(*dialog.Query, 1);
        clickTick(0);
        clickTick(2);
        clickOK();
    });
    // GAMA is inactive, so only codes 1, 2 and 4 are listed; ticking rows 0 and 2 gives keys 1 and
    // 4.
    EXPECT_EQ(shown, (QStringList{"1", "2", "4"})); // "Ativos" only on show
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, (QStringList{"1", "4"}));
    QSqlQuery q(db.connection());
    // SEL stays 0 in every stored row after the use.
    q.exec("SELECT SUM(SEL) FROM KOBRI__TRANSP");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(PesquisaGlobal5ReportTest, TickButtonsSelectDeselectAndInvert)
{
    multi();
    QStringList all, none, inverted;
    const auto keys = openAnd([&] {
        dialog.b_SelecionarTodos->click();
        all = ticks();
        dialog.b_DesmarcarTodos->click();
        none = ticks();
        clickTick(1);
        dialog.b_InverterSelecao->click();
        inverted = ticks();
        dialog.b_DesmarcarTodos->click();
        clickOK();
    });
    EXPECT_EQ(all, (QStringList{"1", "1", "1"}));
    EXPECT_EQ(none, (QStringList{"0", "0", "0"}));
    // Row 1 was ticked alone, so inverting gives 1, 0, 1.
    EXPECT_EQ(inverted, (QStringList{"1", "0", "1"}));
    ASSERT_TRUE(keys.has_value());
    // OK with nothing ticked gives an empty list, not the absent value of a cancel.
    EXPECT_TRUE(keys->isEmpty());
}

TEST_F(PesquisaGlobal5ReportTest, RestoringTheMinimisedDialogKeepsTheTicks)
{
    multi();
    QStringList ticked;
    const auto keys = openAnd([&] {
        clickTick(1);
        minimiseAndRestore(&dialog);
        ticked = ticks();
        clickOK();
    });
    EXPECT_EQ(ticked, (QStringList{"0", "1", "0"}));
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, QStringList{"2"});
}

TEST_F(PesquisaGlobal5ReportTest, SearchLosesTicksAndSingleMatchEndsWithThatKey)
{
    multi();
    QStringList afterSearch;
    const auto keys = openAnd([&] {
        dialog.b_SelecionarTodos->click();
        // The field list starts at CODIGO, so index 1 is NOME.
        dialog.ComboBox1->setCurrentIndex(1); // NOME (SEL and ATIVO are not listed)
        typeInto(dialog.Word_Search, "A");
        press(dialog.Word_Search, Qt::Key_Return);
        // A new search lists the rows with every tick cleared, even after all were selected.
        afterSearch = ticks();
        typeInto(dialog.Word_Search, "bet");
        // "bet" matches only BETA, and one match ends the dialog with its key 2, unlike
        // TF_PesquisaGlobal2, which stays open.
        press(dialog.Word_Search, Qt::Key_F3);
    });
    EXPECT_EQ(afterSearch, (QStringList{"0", "0", "0"}));
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, QStringList{"2"});
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
}

TEST_F(PesquisaGlobal5ReportTest, SingleSelectReturnsTheCurrentRowByDoubleClick)
{
    dialog.parametrosPesquisa.Sql = "SELECT CODIGO, NOME, ATIVO FROM KOBRI.TRANSP ORDER BY CODIGO";
    // Without multiple selection, result field 2 is NOME, so the double click on row 1 gives BETA.
    dialog.parametrosPesquisa.ResultField = 2;
    bool tickColumn = true, multiPanel = true;
    const auto keys = openAnd([&] {
        tickColumn = dialog.cxGrid1DBTableView1->isColumnVisible(0);
        multiPanel = dialog.pnlMultiplasSelecao->isVisible();
        const QRect cell = table()->visualRect(table()->model()->index(1, 1));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_FALSE(tickColumn);
    EXPECT_FALSE(multiPanel);
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, QStringList{"BETA"});
}

TEST_F(PesquisaGlobal5ReportTest, AtivoInsideAnotherWordTurnsTheSituationFilterOn)
{
    dialog.parametrosPesquisa.Sql = "SELECT * FROM KOBRI.TRANSP_INATIVOS";
    bool panel = false;
    QStringList active, both, inactive, listed;
    openAnd([&] {
        // The statement has an ATIVO column, so the situation panel shows and ATIVO is left out of
        // the field list.
        panel = dialog.pnlAtivo->isVisible();
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            listed << dialog.ComboBox1->itemText(i);
        active = columnValues(*dialog.Query, 0);
        // Ticking Inativos as well lists all four rows; dropping Ativos then leaves only GAMA,
        // code 3.
        dialog.chkInativos->click();
        both = columnValues(*dialog.Query, 0);
        dialog.chkAtivos->click();
        inactive = columnValues(*dialog.Query, 0);
        dialog.chkInativos->click(); // neither: the message, the list stays
    });
    EXPECT_TRUE(panel);
    EXPECT_EQ(listed, (QStringList{"CODIGO", "NOME"}));
    EXPECT_EQ(active, (QStringList{"1", "2", "4"}));
    EXPECT_EQ(both, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(inactive, QStringList{"3"});
    EXPECT_EQ(messages, QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
}

TEST_F(PesquisaGlobal5ReportTest, ShowingListsTheActiveRowsWhateverSituationsThePreviousUseLeft)
{
    dialog.parametrosPesquisa.Sql = "SELECT * FROM KOBRI.TRANSP_INATIVOS";
    // These settings stand for what an earlier use may have left; showing resets them to Ativos
    // only.
    dialog.chkAtivos->setChecked(false);
    dialog.chkInativos->setChecked(true);
    QStringList listed;
    bool ativos = false, inativos = true;
    openAnd([&] {
        listed = columnValues(*dialog.Query, 0);
        ativos = dialog.chkAtivos->isChecked();
        inativos = dialog.chkInativos->isChecked();
    });
    EXPECT_EQ(listed, (QStringList{"1", "2", "4"}));
    EXPECT_TRUE(ativos);
    EXPECT_FALSE(inativos);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// Grabs the widget as an image and looks for any pixel with strong red and weak green and blue; it
// stops at the first such pixel.
bool hasRedText(QWidget* w)
{
    const QImage image = w->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                return true;
        }
    return false;
}

TEST_F(PesquisaGlobal5ReportTest, InactiveRowsAreRedOnlyWithTheSituationPanel)
{
    multi();
    bool redWithPanel = false;
    openAnd([&] {
        // Ticking Inativos lists GAMA, whose row must be painted with red text.
        dialog.chkInativos->click();
        redWithPanel = hasRedText(table()->viewport());
    });
    EXPECT_TRUE(redWithPanel);

    // This table has SITUACAO in place of ATIVO. No situation panel appears, so rows with 0 are
    // not painted red.
    db.exec("CREATE TABLE KOBRI__TRANSP2 (CODIGO INTEGER NOT NULL, NOME TEXT, SITUACAO INTEGER);"
            "INSERT INTO KOBRI__TRANSP2 VALUES (1, 'ALFA', 0);"
            "INSERT INTO KOBRI__TRANSP2 VALUES (2, 'BETA', 0)");
    dialog.parametrosPesquisa.Sql = "SELECT CODIGO, NOME, SITUACAO FROM KOBRI.TRANSP2";
    bool redWithoutPanel = true;
    openAnd([&] { redWithoutPanel = hasRedText(table()->viewport()); });
    EXPECT_FALSE(redWithoutPanel);
}

TEST_F(PesquisaGlobal5ReportTest, CancelResetsTheParameters)
{
    multi();
    dialog.parametrosPesquisa.DefaultOperator = 4;
    dialog.parametrosPesquisa.nomeCampoAtivo = "ATIVO";
    // Esc in the list cancels, which gives no keys. It also resets the parameters to their
    // defaults: result field 1, default field 2, operator 3, and no situation column or multiple
    // selection.
    const auto keys = openAnd([&] { press(table(), Qt::Key_Escape); });
    EXPECT_FALSE(keys.has_value());
    const TParametrosPesquisa& p = dialog.parametrosPesquisa;
    EXPECT_TRUE(p.Sql.isEmpty());
    EXPECT_EQ(p.ResultField.toInt(), 1);
    EXPECT_EQ(p.DefaultField.toInt(), 2);
    EXPECT_EQ(p.DefaultOperator.toInt(), 3);
    EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
}

TEST_F(PesquisaGlobal5ReportTest, ClosingTheWindowResetsTheParametersAndAnOkKeepsThemUntilTheKeysAreRead)
{
    multi();
    dialog.parametrosPesquisa.DefaultOperator = 4;
    // Closing the window is handled as a cancel.
    const auto keys = openAnd([&] { dialog.close(); });
    EXPECT_FALSE(keys.has_value());
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
    EXPECT_EQ(dialog.parametrosPesquisa.DefaultOperator.toInt(), 3);

    multi();
    QString sqlAfterOk;
    const auto chosen = openAnd([&] {
        clickTick(1);
        clickOK();
        // Read inside the callback, after OK but before Open has returned, the parameters still
        // hold this use's statement.
        sqlAfterOk = dialog.parametrosPesquisa.Sql;
    });
    EXPECT_EQ(sqlAfterOk, MultiCarriers); // the keys are read with the parameters of this use
    EXPECT_EQ(chosen, QStringList{"2"});
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
}

TEST_F(PesquisaGlobal5ReportTest, TooManyColumnsGiveNoListAndNoMessage)
{
    QString columns = "SEL";
    // SEL plus eleven columns gives twelve in all, which Open rejects without showing the dialog.
    for (int i = 0; i < 11; ++i)
        columns += QStringLiteral(", CODIGO AS C%1").arg(i);
    multi("SELECT " + columns + " FROM KOBRI.TRANSP");
    const auto keys = dialog.Open();
    EXPECT_FALSE(keys.has_value());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
}

TEST_F(PesquisaGlobal5ReportTest, AFailingFirstSearchIsNotShownAndGivesNoList)
{
    // ATIVO only inside another name: the situation filter names a column the statement lacks.
    dialog.parametrosPesquisa.Sql = "SELECT CODIGO, NOME AS NARRATIVO FROM KOBRI.TRANSP";
    // With the situation boxes reset on showing, the first search filters on ATIVO. That column is
    // only part of the alias NARRATIVO, so the search fails.
    dialog.chkAtivos->setChecked(false); // as a previous use may have left them: both change on showing
    dialog.chkInativos->setChecked(true);
    bool shown = false;
    QTimer closer;
    // The timer rejects the dialog should it show, so a failing Open cannot hang the test.
    closer.callOnTimeout([&] {
        shown = shown || dialog.isVisible();
        dialog.reject();
    });
    closer.start(50);
    const auto keys = dialog.Open();
    closer.stop();
    EXPECT_FALSE(keys.has_value());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Query->isActive());
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());

    // The next use starts afresh.
    multi();
    const auto next = openAnd([&] {
        clickTick(0);
        clickOK();
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, QStringList{"1"});
}

TEST_F(PesquisaGlobal5ReportTest, KeysOutsideTheStatementGiveNoListAndNoMessage)
{
    struct Case {
        const char* name;
        const char* sql;
        bool multiSelect;
        int resultField;
    };
    // The key column counts from 1 over the columns after SEL, so 0 and 3 fall outside. Multiple
    // selection needs SEL as the first column.
    const Case cases[] = {
        {"key column past the last", "SELECT CODIGO, NOME FROM KOBRI.TRANSP", false, 3},
        {"key column before the first", "SELECT CODIGO, NOME FROM KOBRI.TRANSP", false, 0},
        {"key column past the last after SEL", "SELECT SEL, CODIGO, NOME FROM KOBRI.TRANSP", true, 3},
        {"key column SEL", "SELECT SEL, CODIGO, NOME FROM KOBRI.TRANSP", true, 0},
        {"no SEL column", "SELECT CODIGO, NOME FROM KOBRI.TRANSP", true, 1},
        {"SEL not first", "SELECT CODIGO, SEL, NOME FROM KOBRI.TRANSP", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.parametrosPesquisa.Sql = c.sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = c.multiSelect;
        dialog.parametrosPesquisa.ResultField = c.resultField;
        bool shown = false;
        // A wrongly shown dialog is ticked and accepted by this timer, which would make Open
        // return keys and fail the check.
        QTimer accepter; // should the dialog show, a row is ticked and accepted
        accepter.callOnTimeout([&] {
            if (!dialog.isVisible())
                return;
            shown = true;
            dialog.b_SelecionarTodos->click();
            clickOK();
        });
        accepter.start(50);
        const auto keys = dialog.Open();
        EXPECT_FALSE(shown);
        EXPECT_FALSE(keys.has_value());
        EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(PesquisaGlobal5ReportTest, AcceptingAnEmptyListGivesAnEmptyKeyOrNoKeys)
{
    dialog.parametrosPesquisa.Sql = "SELECT CODIGO, NOME FROM KOBRI.TRANSP WHERE CODIGO > 9";
    // An empty list accepted without multiple selection gives one empty key.
    const auto single = openAnd([&] { press(table(), Qt::Key_Return); });
    ASSERT_TRUE(single.has_value());
    EXPECT_EQ(*single, QStringList{QString()});
    multi("SELECT SEL, CODIGO, NOME FROM KOBRI.TRANSP WHERE CODIGO > 9");
    // With multiple selection, the same list gives no keys at all.
    const auto none = openAnd([&] { press(table(), Qt::Key_Return); });
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(PesquisaGlobal5ReportTest, OneRowIsReturnedEvenUnticked)
{
    multi("SELECT SEL, CODIGO, NOME FROM KOBRI.TRANSP WHERE CODIGO = 3");
    // With one row listed, Enter returns its key even though it was never ticked.
    const auto keys = openAnd([&] { press(table(), Qt::Key_Return); });
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, QStringList{"3"});
}

} // namespace

// Every Open builds a fresh table view inside the same grid and level, and the previous view is
// deleted.
TEST_F(PesquisaGlobal5ReportTest, EachOpenShowsItsOwnViewInTheSameGridAndLevel)
{
    dialog.parametrosPesquisa.Sql = "SELECT CODIGO, NOME FROM KOBRI.TRANSP ORDER BY CODIGO";
    QPointer<kobri::grid::BandedTableView> first;
    bool thirdColumnFirst = true;
    openAnd([&] {
        first = dialog.cxGrid1DBTableView1;
        // Index 3 is only visible when the statement has a third column, which this first
        // statement lacks.
        thirdColumnFirst = first->isColumnVisible(3);
    });
    kobri::grid::GridControl* grid = dialog.cxGrid1;

    dialog.parametrosPesquisa.Sql = "SELECT CODIGO, NOME, CODIGO AS OUTRO FROM KOBRI.TRANSP ORDER BY CODIGO";
    bool thirdColumnThen = false;
    openAnd([&] { thirdColumnThen = dialog.cxGrid1DBTableView1->isColumnVisible(3); });

    EXPECT_FALSE(thirdColumnFirst);
    EXPECT_TRUE(thirdColumnThen);
    EXPECT_EQ(dialog.cxGrid1, grid);
    EXPECT_EQ(dialog.cxGrid1Level1->objectName(), "cxGrid1Level1");
    EXPECT_EQ(dialog.cxGrid1Level1->gridView(), dialog.cxGrid1DBTableView1);
    // The QPointer becomes null once the first view is deleted, and only one view is left in the
    // grid.
    EXPECT_TRUE(first.isNull()) << "the view of the previous Open stays behind";
    EXPECT_EQ(grid->findChildren<kobri::grid::BandedTableView*>().size(), 1);
}
