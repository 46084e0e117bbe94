// The search dialogs with one database step failing, walked over every step of a use: showing, a search typed by
// the user, a title click and the choice.
#include "FaultWalk.h"
#include "SearchTestKit.h"
#include "UserInput.h"
#include "core/Error.h"
#include "db/FaultInjection.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "forms/TF_PesquisaGlobal.h"
#include "forms/TF_PesquisaGlobal2.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/controls/DataGrid.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using kobri::db::FaultInjection;

namespace {

const QString Clients = QStringLiteral("SELECT CODIGO, NOME FROM KOBRI.CLIENTE");
const QString FailedOrdering = QStringLiteral("Erro no filtro!");

class SearchDialogFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        createCarriers(db);
        db.exec("CREATE TABLE KOBRI__TRANSP (CODIGO INTEGER NOT NULL, NOME TEXT, ATIVO INTEGER, SEL INTEGER);"
                "INSERT INTO KOBRI__TRANSP VALUES (1, 'ALFA', 1, 0);"
                "INSERT INTO KOBRI__TRANSP VALUES (2, 'BETA', 0, 0);");
        kobri::ui::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { handled << kobri::messageOf(e); });
        kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind, int) {
            shown << text;
            return int(kobri::ui::mbOK);
        });
    }
    void TearDown() override
    {
        kobri::ui::Application::instance().setExceptionHandler({});
        kobri::ui::setMessageAnswerer({});
    }

    /// Walks the faults over opening the dialog while the user acts on it once it shows, then leaves it. Each error
    /// reaches the error handler or the caller of Open, or none at all where the opening swallows it; a failed
    /// ordering by a title shows its own message and lists the rows as before.
    int walk(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& act,
             bool openingSwallowsErrors = false)
    {
        bool acted = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            // Keys reach the dialog's controls as the user types them once it is the active window.
            if (acted || QApplication::activeModalWidget() != &dialog || !dialog.isActiveWindow())
                return;
            acted = true;
            act();
            if (dialog.isVisible())
                dialog.reject();
        });
        user.start(5);
        const auto use = [&] {
            acted = false;
            handled.clear();
            shown.clear();
            open();
        };
        return walkFaults(use, [&](const FaultRun& run) {
            EXPECT_FALSE(dialog.isVisible()) << "step " << run.step;
            EXPECT_EQ(openStatements(kobri::db::sqliteHandle(db.connection())), 0) << "step " << run.step;
            const QString fault = QString::fromLatin1(FaultInjection::message());
            if (run.reached)
                EXPECT_TRUE(run.error == fault || handled == QStringList{fault} ||
                            (run.error.isEmpty() && handled.isEmpty() &&
                             (openingSwallowsErrors || shown == QStringList{FailedOrdering})))
                    << "step " << run.step << ": " << run.error.toStdString() << " / "
                    << handled.join(u'|').toStdString() << " / " << shown.join(u'|').toStdString();
            else
                EXPECT_EQ(handled + shown, QStringList()) << "the use without a fault";
        });
    }

    static void clickTitle(QTableView* grid, int column)
    {
        QHeaderView* titles = grid->horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
    }

    FixtureDatabase db;
    QStringList handled;
    QStringList shown;
};

} // namespace

TEST_F(SearchDialogFaults, SimpleSearchDialogShowsEveryErrorAndStaysUsable)
{
    TF_PesquisaGlobal dialog;
    dialog.Query->setSql({"SELECT CODIGO, NOME FROM KOBRI.CLIENTE WHERE UPPER(NOME) LIKE :WordSearch"});
    dialog.ResultField = 2;
    dialog.WordSearch = true;
    const int faults = walk(
        dialog, [&] { dialog.Open(); },
        [&] {
            typeInto(dialog.Word_Search, "a");
            dialog.B_Pesquisa->click();
            clickTitle(dialog.DBGrid1, 1);
            dialog.B_OK->click();
        });
    EXPECT_GE(faults, 25);
}

TEST_F(SearchDialogFaults, WordSearchDialogShowsEveryErrorAndStaysUsable)
{
    TF_PesquisaGlobal5 dialog;
    const int faults = walk(
        dialog, [&] { dialog.Open(Clients, 1, 2, 3, TF_PesquisaGlobal5::pgWordSearch, QString()); },
        [&] {
            typeInto(dialog.Word_Search, "a");
            press(dialog.Word_Search, Qt::Key_Return);
            clickTitle(dialog.DBGrid1, 1);
            dialog.B_OK->click();
        });
    EXPECT_GE(faults, 25);
}

TEST_F(SearchDialogFaults, SearchDialogWithWordSearchShowsEveryErrorAndStaysUsable)
{
    TF_PesquisaGlobal2 dialog;
    const int faults = walk(
        dialog, [&] { dialog.Open(Clients, 2, 2, 1, TF_PesquisaGlobal2::pgWordSearch); },
        [&] {
            typeInto(dialog.Word_Search, "paulo");
            press(dialog.RadioMinuscula, Qt::Key_Return);
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
        });
    EXPECT_GE(faults, 15);
}

TEST_F(SearchDialogFaults, MultiSelectDialogSwallowsErrorsOfItsOpeningAndShowsThoseOfTheUsersSearch)
{
    TF_PesquisaGlobal5Report dialog;
    const auto open = [&] { // the caller sets the parameters before each opening, which clears them
        dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT SEL, CODIGO, NOME, ATIVO FROM KOBRI.TRANSP ORDER BY CODIGO");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        dialog.Open();
    };
    const int faults = walk(
        dialog, open,
        [&] {
            dialog.b_SelecionarTodos->click();
            dialog.chkInativos->click();
            dialog.B_OK->click();
        },
        true);
    EXPECT_GE(faults, 20);
}
