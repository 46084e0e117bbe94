/*
 * Tests the path ProcessarContabilizacaoOnline takes for an accounting error: it records the
 * pending inconsistencies, shows them on a modal screen that can print them, then clears the
 * pending and recorded rows. Each test seeds the pending table and registers what the user does on
 * the screen. It then runs the path, either directly or through the error handler, and checks what
 * was shown, the messages, the row counts, and that the screen and
 * F_ProcessarContabilizacaoInconsistencia are released. Failures are produced with triggers on the
 * recording table, a dropped company table, and a fault walk over every database step.
 */
#include "errors/AccountingPath.h"
#include "AccountingFixture.h"
#include "FaultWalk.h"
#include "core/Error.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"
#include "db/sqlite/SqliteConnection.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "grid/BandedTableView.h"
#include "ui/Application.h"

#include <QApplication>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

using AccountingPath = AccountingFixture;

// The same error object is given to the path directly and is thrown through kobri::ui::guarded.
const kobri::Error accountingError(QStringLiteral("ORA-20001: CTB_ONLINE: lançamento não contabilizado"));

/// Recorded in this order; the screen and the report list them by date, then by kind.
const std::vector<Pending> threeInconsistencies = {
    {1, "2024-03-06", "7001", "NFE", "NF 000123", "Conta contábil 1.1.2.01 inexistente no plano"},
    {1, "2024-03-05", "7002", "NFS", "NF 000124", "Histórico padrão não cadastrado"},
    {2, "2024-03-05", "7003", "CTE", "CT 004501", "Centro de custo obrigatório para a conta 4.1.01"},
};

bool anyScreenAlive()
{
    // Deferred deletions are flushed first, so a screen already scheduled for deletion is not
    // counted as alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Every widget of the application is searched, which finds screens that no pointer tracks.
    for (QWidget* w : QApplication::allWidgets()) {
        if (qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w))
            return true;
    }
    return false;
}

TEST_F(AccountingPath, ThreeInconsistenciesAreListedPrintedInDateAndKindOrderAndCleared)
{
    addPending(threeInconsistencies);
    QString footer;
    QStringList gridDocuments;
    QStringList reportDocuments;
    whenScreenShows([&](TF_ProcessarContabilizacaoInconsistencia& screen) {
        footer = screen.cxGrid1->footerText(0);
        // rowOrder yields rows as the grid displays them after sorting; column 4 holds the
        // document.
        for (int row : screen.cxGrid1->rowOrder())
            gridDocuments << screen.cxGrid1->displayText(row, 4);
        reportDocuments = placedTexts(layOutReport(screen), QStringLiteral("DOCUMENTO"));
        // Printing happens inside the action, before the fixture clicks exit, while the screen's
        // data is still open.
        screen.B_Imprime->click();
    });

    ProcessarContabilizacaoOnline(accountingError);

    ASSERT_TRUE(screenShown());
    EXPECT_EQ(footer, QStringLiteral("Total:3"));
    // Sorted by date, then by kind: 2024-03-05 CTE (CT 004501), 2024-03-05 NFS (NF 000124),
    // 2024-03-06 NFE (NF 000123). That is the reverse of the insertion order.
    const QStringList expected{"CT 004501", "NF 000124", "NF 000123"};
    EXPECT_EQ(gridDocuments, expected);
    EXPECT_EQ(reportDocuments, expected);
    // Each description must follow its own document in the PDF, which shows that the printed rows
    // keep their fields together.
    expectInOrder(pdfText(), {"CT 004501", "Centro de custo obrigatório", "NF 000124", "Histórico padrão", "NF 000123",
                              "Conta contábil 1.1.2.01"});
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Once the screen closes, both tables are empty: nothing recorded is left behind and nothing
    // stays pending.
    EXPECT_EQ(rows("KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_EQ(rows("KOBRI_FIS__INCONSISTENCIA_PENDENTE"), 0);
    EXPECT_TRUE(screenReleased());
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(AccountingPath, NothingRecordedShowsNoWindowAndStillClears)
{
    // The accounting found an inconsistency, but the recording keeps none of it.
    ignoreRecording();
    addPending(threeInconsistencies.front());
    // An action is registered only so that a screen, if one appeared, would set screenShown.
    whenScreenShows([](TF_ProcessarContabilizacaoInconsistencia&) {});

    ProcessarContabilizacaoOnline(accountingError);

    EXPECT_FALSE(screenShown());
    EXPECT_FALSE(anyScreenAlive());
    EXPECT_EQ(rows("KOBRI_FIS__INCONSISTENCIA_PENDENTE"), 0) << "zera_inconsistencia did not run";
}

TEST_F(AccountingPath, FailingRecordingLeavesBeforeTheScreenAndClearsNothing)
{
    // This earlier row must survive: a failed recording may not clear what was already there.
    host.exec("INSERT INTO KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, CHAVE) VALUES (1, 'anterior')");
    refuseRecording("ORA-20010: gravacao recusada");
    addPending(threeInconsistencies.front());
    whenScreenShows([](TF_ProcessarContabilizacaoInconsistencia&) {});

    try {
        ProcessarContabilizacaoOnline(accountingError);
        ADD_FAILURE() << "the recording error did not leave the path";
    } catch (const kobri::db::DbError& e) {
        // The trigger's abort surfaces as a DbError whose message carries the trigger's text.
        EXPECT_TRUE(e.message().contains("ORA-20010: gravacao recusada")) << e.message().toStdString();
    }

    EXPECT_FALSE(screenShown());
    EXPECT_FALSE(anyScreenAlive());
    // Counts are unchanged: the earlier row stays recorded and the new row stays pending.
    EXPECT_EQ(rows("KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO"), 1);
    EXPECT_EQ(rows("KOBRI_FIS__INCONSISTENCIA_PENDENTE"), 1);
}

TEST_F(AccountingPath, FailingScreenCreationReleasesTheScreenClearsAndLeaves)
{
    // The company of the session has no company table to read its name from.
    host.exec("SELECT KOBRI__PKG_KOBRI__SET_EMPRESA(1)");
    // With the session company set to 1 and the company table gone, reading the company name fails
    // while the screen is being built.
    host.exec("DROP TABLE KOBRI_FIS__EMPRESA");
    addPending(threeInconsistencies);
    whenScreenShows([](TF_ProcessarContabilizacaoInconsistencia&) {});

    // The screen's creation throws, yet the path still releases the screen and clears both tables
    // before passing the error on.
    EXPECT_THROW(ProcessarContabilizacaoOnline(accountingError), kobri::db::DbError);

    EXPECT_FALSE(screenShown());
    EXPECT_FALSE(anyScreenAlive());
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(rows("KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_EQ(rows("KOBRI_FIS__INCONSISTENCIA_PENDENTE"), 0);
}

TEST_F(AccountingPath, TheErrorHandlerRunsThePathForTheMarkedMessage)
{
    addPending(threeInconsistencies);
    int shownRows = 0;
    QString caption;
    QStringList columns;
    int descriptionRoom = 0;
    whenScreenShows([&](TF_ProcessarContabilizacaoInconsistencia& screen) {
        shownRows = screen.cxGrid1->rowCount();
        caption = screen.windowTitle();
        for (int c = 0; c < screen.cxGrid1->columnCount(); ++c)
            columns
                << QStringLiteral("%1 %2").arg(screen.cxGrid1->column(c).caption).arg(screen.cxGrid1->columnWidth(c));
        // The last column, the description, is dropped because its width depends on the window.
        columns.removeLast();
        const QRect cells = screen.cxGrid1->tableView()->viewport()->geometry();
        // The room is the viewport width minus the right edge of column 5 (its x plus its width).
        descriptionRoom = cells.width() - screen.cxGrid1->tableView()->columnViewportPosition(5);
        descriptionRoom -= screen.cxGrid1->columnWidth(5);
    });

    // guarded catches the thrown error and hands it to the error handler, which recognises it and
    // runs the whole path.
    kobri::ui::guarded([] { throw accountingError; });

    ASSERT_TRUE(screenShown());
    EXPECT_EQ(shownRows, 3);
    EXPECT_EQ(caption, QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(columns, (QStringList{"Empresa 76", "Data 74", "Chave 69", "Espécie 126", "Documento 146"}));
    // The description takes the rest, keeping room for a vertical scroll bar so that rows never scroll sideways.
    EXPECT_GE(descriptionRoom, 0);
    EXPECT_LE(descriptionRoom, 20);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(rows("KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_TRUE(screenReleased());
}

} // namespace

TEST_F(AccountingPath, AFaultAtAnyStepRecordsAndClearsWholeOrNotAtAllAndReleasesTheScreen)
{
    // The timer makes every run of the walk end, whichever fault step it reaches.
    QTimer closer; // the user leaves the screen whenever it shows
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* screen = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(QApplication::activeModalWidget()))
            screen->B_Sair->click();
    });
    // Every 5 ms the exit button is clicked if the screen is the active modal window.
    closer.start(5);
    // Before each run both tables are emptied and all three rows are pending again, so each run
    // starts from the same state.
    const auto pendingAgain = [&] {
        host.exec("DELETE FROM KOBRI_FIS__INCONSISTENCIA_PENDENTE");
        host.exec("DELETE FROM KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO");
        addPending(threeInconsistencies);
    };
    pendingAgain();
    // The path is run once per fault step. After each run the callback gets the step number,
    // whether the fault was reached, and the error that was left.
    const int faults = walkFaults([] { ProcessarContabilizacaoOnline(accountingError); }, [&](const FaultRun& run) {
        const int pending = rows("KOBRI_FIS__INCONSISTENCIA_PENDENTE");
        const int recorded = rows("KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO");
        // All or nothing: the three rows are either still pending or all cleared, and anything
        // recorded matches the pending count.
        EXPECT_TRUE(pending == 0 || pending == 3) << "step " << run.step << ": " << pending << " pending";
        EXPECT_TRUE(recorded == 0 || recorded == pending) << "step " << run.step << ": " << recorded << " recorded, "
                                                          << pending << " pending";
        EXPECT_FALSE(anyScreenAlive()) << "step " << run.step;
        EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr) << "step " << run.step;
        // A fault at any step must leave no SQLite statement open on the host connection.
        EXPECT_EQ(openStatements(kobri::db::sqliteHandle(host.connection())), 0) << "step " << run.step;
        if (run.reached) {
            EXPECT_EQ(run.error, QString::fromLatin1(kobri::db::FaultInjection::message())) << "step " << run.step;
        } else {
            EXPECT_EQ(run.error, QString());
            EXPECT_EQ(pending + recorded, 0);
        }
        pendingAgain();
    });
    // The walk must reach at least 50 fault steps.
    EXPECT_GE(faults, 50); // recording, the screen's query, the company and the date, the clearing block
}
