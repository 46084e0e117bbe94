// A listing of a search dialog that the user stops while it runs (the progress window's "Cancelar"): the dialog
// keeps the rows, the statement and the current row it showed, says "Consulta cancelada." and no error, and the
// next listing works.
#include "SearchTestKit.h"
#include "db/StatementWatch.h"
#include "ui/controls/DataGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using kobri::forms::SearchDialog;
using kobri::forms::WordSearchDialog;

namespace {

const QString Clients = QStringLiteral("SELECT CODIGO, NOME FROM KOBRI.CLIENTE");
const QString Cancelled = QStringLiteral("Consulta cancelada.");

/// Stops the statements as they start while it lives, as the user's "Cancelar" does, after letting through the first
/// @p letThrough of them.
class StopStatements : public kobri::db::StatementObserver {
public:
    // While it lives it is the single statement observer; the destructor removes it.
    explicit StopStatements(int letThrough = 0) : m_letThrough(letThrough)
    {
        kobri::db::StatementWatch::setObserver(this);
    }
    ~StopStatements() override { kobri::db::StatementWatch::setObserver(nullptr); }
    void statementStarted(const QString&) override
    {
        ++m_started;
        m_running = true;
    }
    void statementRunning() override {}
    // A cancel is asked for only between statements, once the allowed number has started. With
    // letThrough 0 the very first statement is stopped. With 1, the first runs, and after it
    // finishes (started = 1) the next is stopped.
    bool cancelRequested() const override { return !m_running && m_started >= m_letThrough; }
    void statementFinished() override { m_running = false; }

private:
    int m_letThrough;
    int m_started = 0;
    bool m_running = false;
};

/// A dialog opened over a list, and what the user does there that lists anew.
struct ListingCase {
    const char* name;
    // These function pointers pick the dialog out of the shared set, open it, and perform the
    // action that lists again.
    SearchDialog& (*dialog)(SearchDialogs&);
    void (*open)(SearchDialogs&);
    void (*act)(SearchDialogs&);
    int keyColumn; ///< the column of the query that tells the rows apart
};

void searchFromThePanel(QLineEdit* searchText, const QString& text)
{
    typeInto(searchText, text);
    press(searchText, Qt::Key_Return);
}

// The multi-select query starts with SEL, so its rows are told apart by column 1 (CODIGO).
const ListingCase Cases[] = {
    {"simpleWordSearch", [](SearchDialogs& d) -> SearchDialog& { return d.simple; },
     [](SearchDialogs& d) {
         d.simple.Query->setSqlText(Clients + QStringLiteral(" WHERE UPPER(NOME) LIKE :WordSearch ORDER BY CODIGO"));
         d.simple.WordSearch = true;
         d.simple.ResultField = 1;
         d.simple.Open();
     },
     [](SearchDialogs& d) { searchFromThePanel(d.simple.Word_Search, QStringLiteral("ana")); }, 0},
    {"simpleTitleClickWithoutSearchPanel", [](SearchDialogs& d) -> SearchDialog& { return d.simple; },
     [](SearchDialogs& d) {
         d.simple.Query->setSqlText(Clients + QStringLiteral(" ORDER BY CODIGO"));
         d.simple.WordSearch = false;
         d.simple.ResultField = 1;
         d.simple.Open();
     },
     [](SearchDialogs& d) { clickTitle(d.simple.DBGrid1, 1); }, 0},
    {"olderSearch", [](SearchDialogs& d) -> SearchDialog& { return d.older; },
     [](SearchDialogs& d) { d.older.Open(Clients, 1, 2, 1, WordSearchDialog::pgWordSearch); },
     [](SearchDialogs& d) { searchFromThePanel(d.older.Word_Search, QStringLiteral("ana")); }, 0},
    {"olderTitleClick", [](SearchDialogs& d) -> SearchDialog& { return d.older; },
     [](SearchDialogs& d) { d.older.Open(Clients, 1, 2, 1, WordSearchDialog::pgWordSearch); },
     [](SearchDialogs& d) { clickTitle(d.older.DBGrid1, 1); }, 0},
    {"screensSearch", [](SearchDialogs& d) -> SearchDialog& { return d.screens; },
     [](SearchDialogs& d) {
         d.screens.Open(Clients, 1, 2, 3, WordSearchDialog::pgWordSearch, QStringLiteral("CODIGO"));
     },
     [](SearchDialogs& d) { searchFromThePanel(d.screens.Word_Search, QStringLiteral("ana")); }, 0},
    {"screensTitleClickInTheListOnlyStyle", [](SearchDialogs& d) -> SearchDialog& { return d.screens; },
     [](SearchDialogs& d) { d.screens.Open(Clients, 1, 2, 3, WordSearchDialog::pgSingle, QStringLiteral("CODIGO")); },
     [](SearchDialogs& d) { clickTitle(d.screens.DBGrid1, 1); }, 0},
    {"multiSelectSearch", [](SearchDialogs& d) -> SearchDialog& { return d.multiSelect; },
     [](SearchDialogs& d) {
         d.multiSelect.parametrosPesquisa.Sql =
             QStringLiteral("SELECT SEL, CODIGO, NOME, ATIVO FROM KOBRI.TRANSP ORDER BY CODIGO");
         d.multiSelect.parametrosPesquisa.utilizaMultiplasSelecao = true;
         d.multiSelect.Open();
     },
     [](SearchDialogs& d) { searchFromThePanel(d.multiSelect.Word_Search, QStringLiteral("l")); }, 1},
};

// Each ListingCase becomes one test instance.
class StoppedListing : public SearchDialogsTest, public ::testing::WithParamInterface<ListingCase> {};
class StoppedWhileOpening : public SearchDialogsTest {};

TEST_P(StoppedListing, KeepsTheRowsTheStatementAndTheCurrentRowSaysSoAndTheNextListingWorks)
{
    const ListingCase& c = GetParam();
    SearchDialog& dialog = c.dialog(dialogs);
    bool acted = false;
    // The action is queued before c.open because opening blocks until the dialog closes; acted
    // proves that the action ran.
    whenModalShows([&](QWidget*) {
        acted = true;
        // A current row other than the first shows whether the stop keeps it.
        dialog.Query->setRecNo(2);
        const QStringList rows = columnValues(*dialog.Query, c.keyColumn);
        const QStringList statement = dialog.Query->sql();
        {
            const StopStatements stop;
            c.act(dialogs);
        }
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(columnValues(*dialog.Query, c.keyColumn), rows);
        EXPECT_EQ(dialog.Query->sql(), statement);
        EXPECT_EQ(dialog.Query->recNo(), 2);
        EXPECT_EQ(dialog.Lbl_Situacao->text(), Cancelled);
        EXPECT_TRUE(dialog.Lbl_Situacao->isVisible());
        EXPECT_EQ(handled + shown, QStringList());

        c.act(dialogs);
        EXPECT_TRUE(dialog.isVisible());
        // The unstopped listing changes the rows and clears the situation label.
        EXPECT_NE(columnValues(*dialog.Query, c.keyColumn), rows);
        EXPECT_EQ(dialog.Lbl_Situacao->text(), QString());
        EXPECT_EQ(handled + shown, QStringList());
        // Rejecting the dialog lets c.open return.
        dialog.reject();
    });
    c.open(dialogs);
    EXPECT_TRUE(acted);
}

// The case name becomes the test name.
INSTANTIATE_TEST_SUITE_P(SearchDialogs, StoppedListing, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialogs whose caller lists the rows before showing them give nothing back.
TEST_F(StoppedWhileOpening, BeforeTheDialogShowsItGivesNothingBack)
{
    // Stopping the first statement makes two of the dialogs throw and leaves the multi-select
    // dialog with an empty result.
    const StopStatements stop;
    EXPECT_THROW(dialogs.screens.Open(Clients, 1, 1, 1, WordSearchDialog::pgWordSearch), kobri::db::StatementCancelled);
    EXPECT_THROW(dialogs.older.Open(Clients, 1, 1, 1, WordSearchDialog::pgWordSearch), kobri::db::StatementCancelled);
    dialogs.multiSelect.parametrosPesquisa.Sql = Clients;
    EXPECT_FALSE(dialogs.multiSelect.Open().has_value());
    EXPECT_FALSE(dialogs.screens.isVisible());
    EXPECT_FALSE(dialogs.older.isVisible());
    EXPECT_EQ(handled + shown, QStringList());
}

// The multi-select dialog searches as it shows: stopped there, it opens on the whole list and says so.
TEST_F(StoppedWhileOpening, AsItShowsTheMultiSelectDialogOpensOnTheWholeList)
{
    TF_PesquisaGlobal5Report& dialog = dialogs.multiSelect;
    dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT CODIGO, NOME, ATIVO FROM KOBRI.TRANSP ORDER BY CODIGO");
    QStringList listed;
    QString situation;
    whenModalShows([&](QWidget*) {
        listed = columnValues(*dialog.Query, 0);
        situation = dialog.Lbl_Situacao->text();
        dialog.reject();
    });
    // The first statement, the whole list, runs; the search started as the dialog shows is
    // stopped. The stopper is made before Open() so it watches both statements.
    const StopStatements stop(1);
    EXPECT_FALSE(dialog.Open().has_value());
    EXPECT_EQ(listed, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(situation, Cancelled);
    EXPECT_EQ(handled + shown, QStringList());
}

} // namespace
