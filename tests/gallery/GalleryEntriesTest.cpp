/*
 * Drives the gallery window's entry buttons against a demo SQLite database that is seeded once per
 * suite in a temporary directory. Each test builds a GallerySession and its entry list over that
 * file. SetUp installs a message answerer that records every message text and answers OK, so a
 * message box never blocks and any message can be asserted absent. openThroughWindow clicks an
 * entry's button; while the entry's modal loop runs, a polling timer hands the first visible modal
 * widget to the test's action and closes it afterwards. Results are checked against direct queries
 * made through column on the same database.
 */
#include "GalleryEntry.h"
#include "GallerySession.h"
#include "GalleryWindow.h"
#include "HostDatabase.h"
#include "db/Query.h"
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "grid/BandedTableView.h"
#include "host/SharedForms.h"
#include "report/PreviewDialog.h"
#include "ui/Dialogs.h"
#include "ReadingCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

// The gallery's entries over a seeded demo database, with the library loaded and attached as kobri-galeria has it.
namespace {

class GalleryEntries : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // dir is created here and deleted in TearDownTestSuite, so every test of the suite reuses
        // the same seeded file.
        dir = new QTemporaryDir;
        QSqlDatabase db = kobri::hostdb::open(path(), QStringLiteral("kobri"), QStringLiteral("semente"), true);
        kobri::hostdb::seed(db, kobri::hostdb::SeedOptions{});
        db.close();
        // Dropping the last handle before removeDatabase matters: Qt warns that a connection is
        // still in use when it is removed while a QSqlDatabase still refers to it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("semente"));
    }
    static void TearDownTestSuite() { delete dir; }
    static QString path() { return dir->filePath(QStringLiteral("demo.db")); }

    void SetUp() override
    {
        // Every message is answered with mbOK and its text is kept, so a test can require that no
        // entry fell back to a message box.
        kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind, int) {
            messages << text;
            return int(kobri::ui::mbOK);
        });
    }
    // Cleared here because the answerer captures this fixture, which is destroyed after the test.
    void TearDown() override { kobri::ui::setMessageAnswerer({}); }

    /// Opens the entry through its button; act works the modal window that shows, which is then closed.
    QString openThroughWindow(const QString& name, std::function<void(QWidget*)> act)
    {
        GalleryWindow window(entries, path());
        window.show();
        QTimer poll; // lives only while the entry runs: a window that never shows leaves nothing behind
        // Capturing poll by reference is valid because this handler only fires while click() below
        // is blocked inside the entry's modal loop. The timer is stopped before act so the action
        // runs once, even if it spins the event loop itself.
        QObject::connect(&poll, &QTimer::timeout, [&poll, act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            poll.stop();
            act(modal);
            // Closing the modal window when act left it open ends the entry's modal loop, which is
            // what lets click() return.
            if (modal->isVisible())
                modal->close();
        });
        poll.start(10);
        // name must be the object name of a push button in the window, or findChild returns null.
        // click() returns only after the entry has finished, so lastResult holds the text the
        // entry reported.
        window.findChild<QPushButton*>(name)->click();
        return window.lastResult();
    }
    /// The first column of every row of a SQLite query on the demo database, as text.
    QStringList column(const QString& sql) const
    {
        QSqlQuery q(session.connection());
        // EXPECT rather than ASSERT because fatal gtest assertions can only be used in functions
        // returning void.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList values;
        while (q.next())
            values << q.value(0).toString();
        return values;
    }

    static QTemporaryDir* dir;
    // Declared before entries so it is built first; galleryEntries reads the session during member
    // initialisation.
    GallerySession session{path(), QStringLiteral("kobri")};
    QList<GalleryEntry> entries = galleryEntries(session);
    QStringList messages;
};

QTemporaryDir* GalleryEntries::dir = nullptr;

TEST_F(GalleryEntries, EachEntryOpensItsOwnWindowRatherThanTheErrorDialog)
{
    // Each pair is an entry's button name and the object name its modal window must carry.
    const std::pair<const char*, const char*> cases[] = {
        {"pesquisa-global", "F_PesquisaGlobal"},
        {"pesquisa-global-palavra", "F_PesquisaGlobal"},
        {"pesquisa-global2", "F_PesquisaGlobal2"},
        {"pesquisa-global5-lista", "F_PesquisaGlobal5"},
        {"pesquisa-global5-palavra", "F_PesquisaGlobal5"},
        {"selecao-multipla", "F_PesquisaGlobal5Report"},
        {"num-edit", "NumEditPanel"},
        {"erro", "F_Erro"},
        {"inconsistencias", "F_ProcessarContabilizacaoInconsistencia"},
    };
    for (const auto& [name, window] : cases) {
        QString shown;
        openThroughWindow(QString::fromLatin1(name), [&shown](QWidget* modal) { shown = modal->objectName(); });
        EXPECT_EQ(shown, QString::fromLatin1(window)) << name;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(GalleryEntries, AcceptingTheFirstRowOfASearchShowsItsCode)
{
    // Each query lists codes in the order the search lists its rows, so its first value is the
    // code of the row that B_OK accepts.
    const std::pair<const char*, const char*> cases[] = {
        {"pesquisa-global", "SELECT SEQUENCIAL_PRODUTO FROM KOBRI_VEN__PRODUTO ORDER BY DESCRICAO"},
        {"pesquisa-global-palavra", "SELECT CODIGO_CLIENTE FROM KOBRI_FIN__CLIENTE ORDER BY RAZAO_SOCIAL"},
        {"pesquisa-global2", "SELECT CODIGO_EQUIPAMENTO FROM KOBRI_FRO__EQUIPAMENTO ORDER BY NUMERO_PLACA"},
        {"pesquisa-global5-lista",
         "SELECT CODIGO_FUNCIONARIO FROM KOBRI_RH__FUNCIONARIO WHERE FUNCAO = 'Motorista' ORDER BY NOME"},
        {"pesquisa-global5-palavra",
         "SELECT SEQUENCIAL_TRANSPORTADORA FROM KOBRI_VEN__TRANSPORTADORA ORDER BY RAZAO_SOCIAL"},
    };
    for (const auto& [name, firstCode] : cases) {
        const QString result = openThroughWindow(
            QString::fromLatin1(name), [](QWidget* modal) { modal->findChild<QToolButton*>("B_OK")->click(); });
        // value(0) is an empty string when the query returns no rows, which would reduce this
        // check to the prefix alone.
        EXPECT_TRUE(result.startsWith(QStringLiteral("Código escolhido: ") + column(firstCode).value(0)))
            << name << ": " << result.toStdString();
    }
}

TEST_F(GalleryEntries, FirstRowOfTheSimpleSearchIsNamedByItsSecondColumn)
{
    const QString result = openThroughWindow(QStringLiteral("pesquisa-global"),
                                             [](QWidget* modal) { modal->findChild<QToolButton*>("B_OK")->click(); });
    const QString name = column("SELECT DESCRICAO FROM KOBRI_VEN__PRODUTO ORDER BY DESCRICAO").value(0);
    // The shown result ends with an em dash followed by the description of the first product in
    // description order.
    EXPECT_TRUE(result.endsWith(QStringLiteral(" — ") + name)) << result.toStdString();
}

TEST_F(GalleryEntries, MultiSelectListsTheCarriersThatIssueFreightBillsAndReturnsThoseTicked)
{
    int active = 0;
    int inactive = 0;
    const QString result = openThroughWindow(QStringLiteral("selecao-multipla"), [&](QWidget*) {
        // The action reads the dialog through the global F_PesquisaGlobal5Report pointer and
        // ignores the modal argument.
        TF_PesquisaGlobal5Report& dialog = *F_PesquisaGlobal5Report;
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
        EXPECT_TRUE(dialog.pnlMultiplasSelecao->isVisible());
        active = dialog.Query->recordCount();
        // At first only active carriers are listed. Ticking inactive and then unticking active
        // leaves only inactive ones; the next two clicks restore the first state. Inverting an
        // empty selection then ticks every listed active carrier, which is what B_OK must return.
        dialog.chkInativos->click();
        dialog.chkAtivos->click(); // only the inactive ones now
        inactive = dialog.Query->recordCount();
        dialog.chkAtivos->click();
        dialog.chkInativos->click();
        dialog.b_InverterSelecao->click();
        dialog.B_OK->click();
    });
    const QStringList activeCodes = column("SELECT SEQUENCIAL_TRANSPORTADORA FROM KOBRI_VEN__TRANSPORTADORA "
                                           "WHERE GERAR_CONHECIMENTO_TRANSPORTE = 1");
    // More than one active carrier is required so that the result exercises the ", " separator.
    ASSERT_GT(activeCodes.size(), 1);
    EXPECT_EQ(active, activeCodes.size());
    // coalesce counts carriers whose flag is NULL among the inactive ones.
    EXPECT_EQ(inactive, column("SELECT COUNT(*) FROM KOBRI_VEN__TRANSPORTADORA "
                               "WHERE coalesce(GERAR_CONHECIMENTO_TRANSPORTE, 0) = 0")
                            .value(0)
                            .toInt());
    ASSERT_TRUE(result.startsWith(QStringLiteral("Transportadoras marcadas: "))) << result.toStdString();
    // For example "Transportadoras marcadas: 4, 7" gives ["4", "7"]; they are compared as sets, so
    // their order does not matter.
    QStringList ticked = result.section(QStringLiteral(": "), 1).split(QStringLiteral(", "));
    EXPECT_EQ(QSet<QString>(ticked.begin(), ticked.end()), QSet<QString>(activeCodes.begin(), activeCodes.end()));
}

TEST_F(GalleryEntries, ErrorEntryShowsTheReadableTextOfAMissingTable)
{
    QString shown;
    const QString result =
        openThroughWindow(QStringLiteral("erro"), [&shown](QWidget*) { shown = F_Erro->Memo1->toPlainText(); });
    const QString readable = column("SELECT MENSAGEM FROM KOBRI__ERRO_MENSAGEM WHERE CODIGO = 'ORA-00942'").value(0);
    // Guards against passing because the shown text and an unseeded message are both empty.
    ASSERT_FALSE(readable.isEmpty());
    EXPECT_EQ(shown, readable);
    EXPECT_TRUE(result.startsWith(QStringLiteral("Mensagem técnica: ORA-00942"))) << result.toStdString();
}

TEST_F(GalleryEntries, AccountingEntryShowsTheRecordedInconsistenciesAndLeavesNoneBehind)
{
    QString footer;
    openThroughWindow(QStringLiteral("inconsistencias"), [&footer](QWidget*) {
        // The footer of the grid's first column, read while the screen is still open.
        footer = F_ProcessarContabilizacaoInconsistencia->cxGrid1->footerText(0);
    });
    EXPECT_EQ(footer, QStringLiteral("Total:3"));
    // After the screen closes, both the pending and the recorded inconsistencies have been cleared
    // from the database.
    EXPECT_EQ(column("SELECT COUNT(*) FROM KOBRI_FIS__INCONSISTENCIA_PENDENTE"), QStringList{"0"});
    EXPECT_EQ(column("SELECT COUNT(*) FROM KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO"), QStringList{"0"});
}

TEST_F(GalleryEntries, ReportEntryOpensThePreviewOverTheInconsistencyScreen)
{
    GalleryWindow window(entries, path());
    window.show();
    QString under;
    int pages = 0;
    // The hook runs when the preview shows. Its parent is the screen it opened over, whose object
    // name and the preview's page count are kept.
    kobri::report::PreviewDialog::setShownHook([&](kobri::report::PreviewDialog& preview) {
        QWidget* screen = preview.parentWidget();
        under = screen ? screen->objectName() : QString();
        pages = int(preview.model().pages.size());
        if (screen)
            QTimer::singleShot(0, screen, [screen] { screen->close(); }); // once the preview has closed
    });
    QTimer giveUp; // closes whatever is left open should the preview never come
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    giveUp.start(20000);
    // click() returns only after the inconsistency screen has been closed, by the hook or by
    // giveUp.
    window.findChild<QPushButton*>(QStringLiteral("inconsistencias-relatorio"))->click();
    // The hook captures this test's locals by reference, so it is cleared before they go out of
    // scope.
    kobri::report::PreviewDialog::setShownHook({});
    EXPECT_EQ(under, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Every window the gallery opens, and the gallery itself, as a user reads them: Portuguese, and whole.
TEST_F(GalleryEntries, EveryWindowReadsWholeInPortuguese)
{
    QStringList problems;
    const auto check = [&problems](const QString& entry, const QWidget* shown) {
        for (const QString& problem : readingProblems(shown))
            problems << entry + QStringLiteral(": ") + problem;
    };
    // Report previews opened while the entries run are checked as well, under the name
    // "relatório".
    kobri::report::PreviewDialog::setShownHook(
        [&](kobri::report::PreviewDialog& preview) { check(QStringLiteral("relatório"), &preview); });
    for (const GalleryEntry& entry : entries) {
        openThroughWindow(entry.name, [&](QWidget* modal) {
            // A search lists its rows first, so that its columns show their captions.
            if (auto* search = modal->findChild<QAbstractButton*>(QStringLiteral("B_Localiza")))
                search->click();
            check(entry.name, modal);
        });
    }
    kobri::report::PreviewDialog::setShownHook({});
    // After the entries, the gallery window itself is checked while it shows.
    GalleryWindow window(entries, path());
    window.show();
    check(QStringLiteral("galeria"), &window);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

} // namespace
