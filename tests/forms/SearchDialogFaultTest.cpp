// The search dialogs with one database step failing, walked over every step of a use: showing, a search typed by
// the user, a title click and the choice.
#include "FaultWalk.h"
#include "SearchTestKit.h"
#include "db/FaultInjection.h"
#include "db/sqlite/SqliteConnection.h"
#include "ui/controls/DataGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using kobri::db::FaultInjection;

namespace {

const QString Clients = QStringLiteral("SELECT CODIGO, NOME FROM KOBRI.CLIENTE");
const QString FailedOrdering = QStringLiteral("Erro no filtro!");

/// One use of a dialog: how its caller opens it and what the user does once it shows.
struct FaultCase {
    const char* name;
    QDialog& (*dialog)(SearchDialogs&);
    void (*open)(SearchDialogs&);
    void (*act)(SearchDialogs&);
    /// Errors of the opening are not shown: the dialog gives nothing back instead.
    bool openingSwallowsErrors;
    /// The use has at least this many database steps.
    int leastSteps;
};

const FaultCase Cases[] = {
    {"SimpleSearchDialogShowsEveryErrorAndStaysUsable", [](SearchDialogs& d) -> QDialog& { return d.simple; },
     [](SearchDialogs& d) {
         d.simple.Query->setSql({"SELECT CODIGO, NOME FROM KOBRI.CLIENTE WHERE UPPER(NOME) LIKE :WordSearch"});
         d.simple.ResultField = 2;
         d.simple.WordSearch = true;
         d.simple.Open();
     },
     [](SearchDialogs& d) {
         typeInto(d.simple.Word_Search, "a");
         d.simple.B_Pesquisa->click();
         clickTitle(d.simple.DBGrid1, 1);
         d.simple.B_OK->click();
     },
     false, 25},
    {"WordSearchDialogShowsEveryErrorAndStaysUsable", [](SearchDialogs& d) -> QDialog& { return d.screens; },
     [](SearchDialogs& d) { d.screens.Open(Clients, 1, 2, 3, TF_PesquisaGlobal5::pgWordSearch, QString()); },
     [](SearchDialogs& d) {
         typeInto(d.screens.Word_Search, "a");
         press(d.screens.Word_Search, Qt::Key_Return);
         clickTitle(d.screens.DBGrid1, 1);
         d.screens.B_OK->click();
     },
     false, 25},
    {"SearchDialogWithWordSearchShowsEveryErrorAndStaysUsable", [](SearchDialogs& d) -> QDialog& { return d.older; },
     [](SearchDialogs& d) { d.older.Open(Clients, 2, 2, 1, TF_PesquisaGlobal2::pgWordSearch); },
     [](SearchDialogs& d) {
         typeInto(d.older.Word_Search, "paulo");
         press(d.older.RadioMinuscula, Qt::Key_Return);
         QTest::keyClick(d.older.DBGrid1, Qt::Key_Return);
     },
     false, 15},
    {"MultiSelectDialogSwallowsErrorsOfItsOpeningAndShowsThoseOfTheUsersSearch",
     [](SearchDialogs& d) -> QDialog& { return d.multiSelect; },
     [](SearchDialogs& d) { // the caller sets the parameters before each opening, which clears them
         d.multiSelect.parametrosPesquisa.Sql =
             QStringLiteral("SELECT SEL, CODIGO, NOME, ATIVO FROM KOBRI.TRANSP ORDER BY CODIGO");
         d.multiSelect.parametrosPesquisa.utilizaMultiplasSelecao = true;
         d.multiSelect.Open();
     },
     [](SearchDialogs& d) {
         d.multiSelect.b_SelecionarTodos->click();
         d.multiSelect.chkInativos->click();
         d.multiSelect.B_OK->click();
     },
     true, 20},
};

class SearchDialogFaults : public SearchDialogsTest, public ::testing::WithParamInterface<FaultCase> {};

// Walks the faults over opening the dialog while the user acts on it once it shows, then leaves it. Each error
// reaches the error handler or the caller of Open, or none at all where the opening swallows it; a failed ordering by
// a title shows its own message and lists the rows as before.
TEST_P(SearchDialogFaults, EveryStepOfAUse)
{
    const FaultCase& c = GetParam();
    QDialog& dialog = c.dialog(dialogs);
    bool acted = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        // Keys reach the dialog's controls as the user types them once it is the active window.
        if (acted || QApplication::activeModalWidget() != &dialog || !dialog.isActiveWindow())
            return;
        acted = true;
        c.act(dialogs);
        if (dialog.isVisible())
            dialog.reject();
    });
    user.start(5);
    const auto use = [&] {
        acted = false;
        handled.clear();
        shown.clear();
        c.open(dialogs);
    };
    const int steps = walkFaults(use, [&](const FaultRun& run) {
        EXPECT_FALSE(dialog.isVisible()) << "step " << run.step;
        EXPECT_EQ(openStatements(kobri::db::sqliteHandle(db.connection())), 0) << "step " << run.step;
        const QString fault = QString::fromLatin1(FaultInjection::message());
        if (run.reached)
            EXPECT_TRUE(run.error == fault || handled == QStringList{fault} ||
                        (run.error.isEmpty() && handled.isEmpty() &&
                         (c.openingSwallowsErrors || shown == QStringList{FailedOrdering})))
                << "step " << run.step << ": " << run.error.toStdString() << " / " << handled.join(u'|').toStdString()
                << " / " << shown.join(u'|').toStdString();
        else
            EXPECT_EQ(handled + shown, QStringList()) << "the use without a fault";
    });
    EXPECT_GE(steps, c.leastSteps);
}

INSTANTIATE_TEST_SUITE_P(SearchDialogs, SearchDialogFaults, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
