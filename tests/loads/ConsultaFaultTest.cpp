// The consultation with one database step failing, walked over every step of a session of use: showing, the
// carrier and vehicle lookups, the F3 search, the detail and a search.
#include "FaultWalk.h"
#include "TF_ConsultaCargasExpedidasFixture.h"
#include "core/Error.h"

#include "db/FaultInjection.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "forms/NumEdit.h"
#include "grid/BandedTableView.h"
#include "loads/TF_ConsultaCargasExpedidas.h"
#include "loads/TF_ConsultaCargasExpedidasDetalhe.h"
#include "ui/Application.h"
#include "ui/controls/DateEdit.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using kobri::db::FaultInjection;

namespace {

/// Answers the modal windows of the session: picks the first record of a search dialog, leaves the detail.
class ModalUser {
public:
    // The timer fires only while an event loop runs, for example inside a modal window's own loop,
    // and every 5 ms it answers whichever modal window is active. It clicks B_OK to take a search
    // dialog's first record, otherwise B_Sair to leave the detail, and otherwise closes the
    // window.
    ModalUser()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto* ok = modal->findChild<QToolButton*>(QStringLiteral("B_OK")))
                ok->click();
            else if (auto* leave = modal->findChild<QToolButton*>(QStringLiteral("B_Sair")))
                leave->click();
            else
                modal->close();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

class ConsultaFaults : public ConsultaScreenTest {
protected:
    ConsultaFaults()
    {
        // Every exception reaching the application's handler is recorded by its message, so each
        // run can check exactly what was reported; the destructor removes the handler again.
        kobri::ui::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { handled << kobri::messageOf(e); });
    }
    ~ConsultaFaults() override { kobri::ui::Application::instance().setExceptionHandler({}); }

    // The text is selected first so that the typed code replaces what the edit held; moving the
    // focus to the next edit afterwards is what ends the entry.
    void typeCode(TNumEdit* edit, const char* code, QWidget* next)
    {
        focus(edit);
        edit->selectAll();
        QTest::keyClicks(edit, code);
        focus(next);
    }

    QStringList handled;
};

} // namespace

TEST_F(ConsultaFaults, EveryFailingStepReachesTheErrorHandlerAndAFailedSearchLeavesTheResultClosed)
{
    addLoad(1, 500);
    addLoad(2, 300);
    ModalUser user;
    // The raw SQLite handle lets each run count the statements still open, which must be zero
    // whatever step failed.
    sqlite3* handle = kobri::db::sqliteHandle(db.connection());
    bool searchFailed = false;
    // One session of use, replayed by walkFaults with the fault placed on each database step in
    // turn.
    const auto session = [&] {
        handled.clear();
        TF_ConsultaCargasExpedidas* screen = showScreen();
        typeCode(screen->Edt_Transportadora, "1", screen->Edt_Veiculo);
        typeCode(screen->Edt_Veiculo, "10", screen->EdtDataInicial);
        focus(screen->Edt_Transportadora);
        // Shift+F3 on the carrier edit opens the search, which ModalUser answers with its first
        // record.
        QTest::keyClick(screen->Edt_Transportadora, Qt::Key_F3, Qt::ShiftModifier);
        // The detail is only opened when the result holds rows, since a failed earlier step can
        // leave it closed or empty.
        if (screen->Qr_Romaneio->isActive() && !screen->Qr_Romaneio->isEmpty())
            screen->b_detalhe->click();
        // A failure is counted as the search's own only when the fault had not fired before the
        // click and has fired after it.
        const bool firedBefore = FaultInjection::fired();
        screen->B_Localiza->click();
        searchFailed = !firedBefore && FaultInjection::fired();
        if (searchFailed) {
            EXPECT_FALSE(screen->Qr_Romaneio->isActive());
            EXPECT_EQ(screen->View_Romaneio->rowCount(), 0);
        }
        screen->close();
    };
    const int faults = walkFaults(session, [&](const FaultRun& run) {
        // Deferred deletions are run first so that a detail window closed during the run is really
        // destroyed before its global pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(F_ConsultaCargasExpedidasDetalhe, nullptr) << "step " << run.step;
        EXPECT_EQ(openStatements(handle), 0) << "step " << run.step;
        EXPECT_EQ(run.error, QString()) << "step " << run.step << ": the error left the event handler";
        // A run that reached its fault must report exactly the injected message once; the run
        // without any fault must report nothing.
        if (run.reached)
            EXPECT_EQ(handled, QStringList{QString::fromLatin1(FaultInjection::message())}) << "step " << run.step;
        else
            EXPECT_EQ(handled, QStringList()) << "the session without a fault";
    });
    EXPECT_GE(faults, 45); // the whole path: the steps of the screen, its lookups, the detail and the search
}
