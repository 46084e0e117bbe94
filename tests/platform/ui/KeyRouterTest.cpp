/*
 * Checks KeyRouter as these tests expect it to work. A key pressed in a focused control fires the
 * matching enabled shortcut of the context menu registered for that control's nearest widget.
 * Failing that, it fires a shortcut of a parent's menu. Keys that no menu takes go to the key
 * preview. Keys of other windows are left alone. The fixture gives the window and the panel one
 * menu each, and every action appends its name to fired.
 */
#include "ui/controls/KeyRouter.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using kobri::ui::KeyRouter;

namespace
{

/// A window with a panel holding an edit, and an edit outside the panel; each action records its name.
class KeyRouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QHBoxLayout(&window);
        panel = new QWidget(&window);
        auto* panelLayout = new QHBoxLayout(panel);
        inPanel = new QLineEdit(panel);
        panelLayout->addWidget(inPanel);
        outside = new QLineEdit(&window);
        layout->addWidget(panel);
        layout->addWidget(outside);

        router = new KeyRouter(&window);
        auto* windowMenu = new QMenu(&window);
        add(windowMenu, "close", Qt::Key_Escape);
        add(windowMenu, "accept", Qt::Key_Return);
        add(windowMenu, "search", Qt::Key_F3);
        router->setContextMenu(&window, windowMenu);
        auto* panelMenu = new QMenu(&window);
        add(panelMenu, "locate", Qt::Key_Return);
        add(panelMenu, "disabled", Qt::Key_F3)->setEnabled(false);
        router->setContextMenu(panel, panelMenu);

        window.show();
        QApplication::setActiveWindow(&window);
        // Shortcuts are matched only for keys of this window, and the last test shows a different
        // active window gets nothing, so SetUp waits until this window is active before any press.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QAction* add(QMenu* menu, const char* name, Qt::Key key)
    {
        QAction* action = menu->addAction(QString::fromLatin1(name));
        action->setShortcut(key);
        QObject::connect(action, &QAction::triggered, [this, name] { fired << QString::fromLatin1(name); });
        return action;
    }

    // Clears fired before clicking, so the result names only the actions this one key triggered,
    // joined by commas. An empty string means no action fired.
    QString press(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        focus->setFocus();
        fired.clear();
        QTest::keyClick(focus, key, modifiers);
        return fired.join(u',');
    }

    QWidget window;
    QWidget* panel = nullptr;
    QLineEdit* inPanel = nullptr;
    QLineEdit* outside = nullptr;
    KeyRouter* router = nullptr;
    QStringList fired;
};

TEST_F(KeyRouterTest, TheFocusedControlsMenuComesBeforeItsParents)
{
    EXPECT_EQ(press(inPanel, Qt::Key_Return), QStringLiteral("locate"));
    // Keypad Enter counts as Return here, so the panel's locate item takes it as well.
    EXPECT_EQ(press(inPanel, Qt::Key_Enter, Qt::KeypadModifier), QStringLiteral("locate"));
    EXPECT_EQ(press(outside, Qt::Key_Return), QStringLiteral("accept"));
    EXPECT_EQ(press(inPanel, Qt::Key_Escape), QStringLiteral("close"));
    // a disabled item leaves its key to the parents
    EXPECT_EQ(press(inPanel, Qt::Key_F3), QStringLiteral("search"));
    EXPECT_EQ(press(outside, Qt::Key_F5), QString());
}

TEST_F(KeyRouterTest, KeyPreviewSeesWhatNoMenuTook)
{
    QStringList seen;
    router->setKeyPreview([&](QWidget* focused, QKeyEvent* event) {
        seen << event->text();
        // Returning true consumes the key. Only an x typed in the outside edit is swallowed, so
        // "axb" leaves "ab" in the edit while the preview still sees all three characters.
        return focused == outside && event->text() == QStringLiteral("x");
    });
    outside->setFocus();
    QTest::keyClicks(outside, QStringLiteral("axb"));
    EXPECT_EQ(outside->text(), QStringLiteral("ab"));
    EXPECT_EQ(seen, (QStringList{"a", "x", "b"}));
    // Escape is taken by the window menu's close item, so the preview is not called and seen stays
    // at three.
    press(outside, Qt::Key_Escape);
    EXPECT_EQ(seen.size(), 3);
}

TEST_F(KeyRouterTest, KeysOfOtherWindowsAreLeftAlone)
{
    QWidget other;
    auto* edit = new QLineEdit(&other);
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(press(edit, Qt::Key_Escape), QString());
}

} // namespace
