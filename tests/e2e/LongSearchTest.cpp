// A search that runs long, through the loaded plug-in: the progress window over the screen, its "Cancelar" and Esc,
// and the screen as it was before the search; a real fault meanwhile still reaches the error dialog.
#include "PluginSession.h"
#include "SlowFunction.h"
#include "UserSteps.h"
#include "db/Query.h"
#include "grid/BandedTableView.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

using kobri::grid::BandedTableView;

namespace {

/// How the user stops the search in the progress window.
enum class StopBy { Button, Escape };

/// The consultation opened without waiting, on the current company's year of loads.
class LongSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = session.openConsultation();
        ASSERT_NE(window, nullptr);
        grid = child<BandedTableView>(window, QStringLiteral("View_Romaneio"));
        typeInto(child(window, QStringLiteral("EdtDataInicial")), QStringLiteral("01/07/2025"));
        typeInto(child(window, QStringLiteral("EdtDataFinal")), QStringLiteral("30/06/2026"));
        search();
        ASSERT_GT(grid->rowCount(), 10);
    }
    void TearDown() override
    {
        if (window)
            window->close();
    }

    void search() { click(child(window, QStringLiteral("B_Localiza"))); }

    QStringList shownLoads() const
    {
        const int column = grid->columnIndex(QStringLiteral("View_RomaneioSEQUENCIAL_ROMANEIO"));
        QStringList texts;
        for (int row : grid->rowOrder())
            texts << grid->displayText(row, column);
        return texts;
    }

    QString situation() const { return child<QLabel>(window, QStringLiteral("Lbl_Situacao"))->text(); }

    /// The statements of the consultation the server is running, seen from a connection of the test's own (the server
    /// keeps the first kilobyte of a statement's text, where the consultation names its first part).
    int consultationsRunningOnServer()
    {
        QSqlDatabase observer = QSqlDatabase::database(QStringLiteral("observador"), false);
        if (!observer.isValid()) {
            observer = QSqlDatabase::cloneDatabase(session.database(), QStringLiteral("observador"));
            EXPECT_TRUE(observer.open()) << observer.lastError().text().toStdString();
        }
        QSqlQuery q(observer);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
                                          "AND query LIKE 'WITH CARGA_ROMANEIO AS%' "
                                          "AND pid <> pg_backend_pid()")));
        return q.next() ? q.value(0).toInt() : -1;
    }

    PluginSession& session = PluginSession::get();
    QWidget* window = nullptr;
    BandedTableView* grid = nullptr;
};

class CancelledSearch : public LongSearch, public ::testing::WithParamInterface<StopBy> {};

TEST_P(CancelledSearch, KeepsTheEarlierRowsShowsNoErrorAndTheNextSearchWorks)
{
    const QStringList before = shownLoads();
    QTableView* table = grid->tableView();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(5, 1)).center());
    const kobri::db::Query* loads = grid->openDataset();
    ASSERT_NE(loads, nullptr);
    const int current = loads->recNo();
    SlowOrders slow(session, SlowOrders::Slow);

    QString activity;
    int runningBeforeCancel = -1;
    // An error dialog would open inside the click that started the search, and wait there: it must not.
    bool errorShown = false;
    QTimer errorWatch;
    QObject::connect(&errorWatch, &QTimer::timeout, [&] {
        if (QWidget* error = topLevelWindow(QStringLiteral("F_Erro"))) {
            errorShown = true;
            error->close();
        }
    });
    errorWatch.start(20);
    QElapsedTimer searchTime;
    searchTime.start();
    const bool shown = whileProgressShows([&] { search(); },
                                          [&](QWidget* progress) {
                                              activity =
                                                  child<QLabel>(progress, QStringLiteral("Lbl_Atividade"))->text();
                                              if (testengine::onServer())
                                                  runningBeforeCancel = consultationsRunningOnServer();
                                              if (GetParam() == StopBy::Button)
                                                  click(child(progress, QStringLiteral("B_Cancelar")));
                                              else
                                                  QTest::keyClick(progress, Qt::Key_Escape);
                                          });
    errorWatch.stop();

    ASSERT_TRUE(shown) << "no progress window over the screen";
    EXPECT_LT(searchTime.elapsed(), 5000) << "the search did not stop when cancelled";
    EXPECT_EQ(activity, QStringLiteral("Consultando romaneios…"));
    EXPECT_FALSE(errorShown);
    EXPECT_EQ(shownLoads(), before);
    EXPECT_EQ(grid->openDataset(), loads);
    EXPECT_EQ(loads->recNo(), current);
    EXPECT_EQ(situation(), QStringLiteral("Consulta cancelada."));
    if (testengine::onServer()) {
        EXPECT_EQ(runningBeforeCancel, 1);
        EXPECT_EQ(consultationsRunningOnServer(), 0);
    }

    slow.restore();
    search();
    EXPECT_EQ(shownLoads(), before);
    EXPECT_EQ(situation(), QString());
}

INSTANTIATE_TEST_SUITE_P(StoppedBy, CancelledSearch, ::testing::Values(StopBy::Button, StopBy::Escape),
                         [](const auto& info) { return info.param == StopBy::Button ? "Cancelar" : "Esc"; });

TEST_F(LongSearch, AFaultDuringALongSearchStillReachesTheErrorDialog)
{
    SlowOrders failing(session, SlowOrders::FailsMidway);
    QString shownText;
    ModalSteps user;
    user.then(QStringLiteral("F_Erro"), [&](QWidget* dialog) {
        shownText = child<QPlainTextEdit>(dialog, QStringLiteral("Memo1"))->toPlainText();
        click(child(dialog, QStringLiteral("SpeedButton1")));
    });
    const bool shown = whileProgressShows([&] { search(); }, [](QWidget*) {});

    EXPECT_TRUE(shown) << "the statement did not run long enough for the progress window";
    EXPECT_TRUE(user.done());
    EXPECT_TRUE(shownText.contains(QStringLiteral("falha no meio da consulta"))) << shownText.toStdString();
    EXPECT_EQ(situation(), QString());
}

TEST_F(LongSearch, ADialogThatOtherCodeOpensDuringTheSearchTakesTheUsersAnswer)
{
    SlowOrders slow(session, SlowOrders::Slow);
    // A call queued while the statement runs opens a dialog, which holds the statement in its own loop until the
    // user answers it; then the user cancels the search.
    bool answeredByKey = false;
    const auto openNoticeThenCancel = [&](QWidget* progress) {
        QMessageBox notice(QMessageBox::Information, QStringLiteral("Aviso"), QStringLiteral("Chegou uma mensagem."),
                           QMessageBox::Ok, window);
        notice.setObjectName(QStringLiteral("Aviso"));
        QTimer rescue; // ends the dialog when no key reached it, so that the failure shows instead of a hang
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, &notice, [&notice] { notice.hide(); });
        rescue.start(3000);
        answeredByKey = notice.exec() == QMessageBox::Ok;
        click(child(progress, QStringLiteral("B_Cancelar")));
    };
    QTimer user; // presses Enter on the dialog while it shows
    QObject::connect(&user, &QTimer::timeout, [] {
        if (QWidget* notice = topLevelWindow(QStringLiteral("Aviso")); notice && notice->isVisible())
            QTest::keyClick(notice, Qt::Key_Return);
    });
    user.start(50);
    const bool shown =
        whileProgressShows([&] { search(); },
                           [&](QWidget* progress) {
                               QMetaObject::invokeMethod(
                                   progress, [&, progress] { openNoticeThenCancel(progress); }, Qt::QueuedConnection);
                           });

    ASSERT_TRUE(shown);
    EXPECT_TRUE(answeredByKey) << "the dialog opened during the search took no key";
    EXPECT_EQ(situation(), QStringLiteral("Consulta cancelada."));
}

} // namespace
