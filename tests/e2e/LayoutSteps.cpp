#include "LayoutSteps.h"

#include "PluginSession.h"
#include "UserSteps.h"
#include "grid/BandedHeaderView.h"
#include "grid/BandedTableView.h"

#include <QMenu>
#include <QTest>
#include <QTimer>

GridSeen inConsultation(PluginSession& session,
                        const std::function<void(QWidget*, kobri::grid::BandedTableView*)>& act)
{
    GridSeen seen;
    ModalSteps user;
    user.then(QStringLiteral("F_ConsultaCargasExpedidas"), [&](QWidget* window) {
        auto* grid = child<kobri::grid::BandedTableView>(window, QStringLiteral("View_Romaneio"));
        if (act && grid)
            act(window, grid);
        if (grid)
            seen = {kobri::grid::GridLayout::of(*grid), grid->header()->sizeHint().height(), !grid->filter().empty()};
        QTest::keyClick(window, Qt::Key_Escape);
    });
    session.plugin().Ex_F_ConsultaCargasExpedidas(0, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(user.done());
    return seen;
}

void chooseInHeaderMenu(kobri::grid::BandedTableView* grid, int column, const QStringList& entries)
{
    qsizetype next = 0;
    int waited = 0;
    // The menus run their own event loops inside the click below; this timer acts in them once each shows.
    QTimer whileOpen;
    whileOpen.setInterval(10);
    QObject::connect(&whileOpen, &QTimer::timeout, [&] {
        if (!QApplication::activePopupWidget() || next == entries.size())
            return;
        // The entry in whichever menu shows it: a submenu opens beside its menu, which stays open.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(window);
            for (QAction* action : menu && menu->isVisible() ? menu->actions() : QList<QAction*>()) {
                if (action->text().remove(QLatin1Char('&')) == entries[next]) {
                    ++next;
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
            }
        }
        if (++waited == 200) {
            ADD_FAILURE() << "no entry " << entries[next].toStdString() << " in the header menu";
            whileOpen.stop();
            QApplication::activePopupWidget()->close();
        }
    });
    whileOpen.start();
    kobri::grid::BandedHeaderView* header = grid->header();
    const QPoint onHeader(header->sectionViewportPosition(column) + 10, header->height() - 4);
    QWidget* topLevel = header->window();
    // Through the window, as the window system delivers it: only that path turns a right click into a menu.
    QTest::mouseClick(topLevel->windowHandle(), Qt::RightButton, {}, header->viewport()->mapTo(topLevel, onHeader));
    EXPECT_EQ(next, entries.size()) << "the header menu did not take every entry";
}
