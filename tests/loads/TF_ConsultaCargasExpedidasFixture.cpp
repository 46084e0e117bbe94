/*
 * Sets up and tears down the consultation-screen fixture and its helpers. The constructor records
 * every message and answers OK, loads the library and sets company 1 in the database. The
 * destructor deletes the screens before LibExit and only then removes the answerer. Screens made
 * here read both clocks from a fixed 10/03/2026 14:00, and whenModal polls from the event loop for
 * a modal window to act on.
 */
#include "TF_ConsultaCargasExpedidasFixture.h"

#include "db/DateTime.h"
#include "loads/TF_ConsultaCargasExpedidas.h"
#include "plugin/Library.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QTimer>

ConsultaScreenTest::ConsultaScreenTest()
{
    kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind kind, int) {
        messages.push_back({text, kind});
        return int(kobri::ui::mbOK);
    });
    // The fixture's database component "Data_Base" stands for the host's attached connection.
    LibraryLoad();
    db.exec(QStringLiteral("SELECT KOBRI__PKG_KOBRI__SET_EMPRESA(1)"));
}

ConsultaScreenTest::~ConsultaScreenTest()
{
    // Screens are deleted while the library is still loaded.
    m_screens.clear();
    LibExit();
    kobri::ui::setMessageAnswerer({});
}

double ConsultaScreenTest::serverNow()
{
    return kobri::db::toOleDate(QDateTime(QDate(2026, 3, 10), QTime(14, 0)));
}

void ConsultaScreenTest::addLoad(int romaneio, double peso, const QVariantMap& load)
{
    db.addLoad(romaneio, load);
    // Order and item numbers derive from the load number: load 3 gets order 30 and item 300.
    db.addOrder(romaneio * 10, romaneio);
    db.addItem(romaneio * 100, romaneio * 10, {{"QUANTIDADE_PESO", peso}});
}

TF_ConsultaCargasExpedidas* ConsultaScreenTest::createScreen()
{
    auto* screen = new TF_ConsultaCargasExpedidas;
    m_screens.emplace_back(screen);
    // Both clocks agree, so the clock check passes on a modal opening.
    screen->setClocks({[] { return serverNow(); }, [] { return serverNow(); }});
    return screen;
}

TF_ConsultaCargasExpedidas* ConsultaScreenTest::showScreen()
{
    TF_ConsultaCargasExpedidas* screen = createScreen();
    screen->show();
    QApplication::setActiveWindow(screen);
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
    return screen;
}

void ConsultaScreenTest::focus(QWidget* widget)
{
    widget->setFocus(Qt::TabFocusReason);
    // Lets focus-out handlers run before the test goes on.
    QApplication::processEvents();
}

void whenModal(std::function<void(QWidget*)> action, int attempts)
{
    // Retries every 10 ms, up to attempts + 1 checks (about 3 s by default). The timer fires from
    // whatever event loop is running, including a modal's own loop.
    QTimer::singleShot(10, [action = std::move(action), attempts] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible())
            action(modal);
        else if (attempts > 0)
            whenModal(action, attempts - 1);
        else
            ADD_FAILURE() << "no modal window appeared";
    });
}
