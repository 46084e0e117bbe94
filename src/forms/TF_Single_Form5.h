#pragma once

#include "forms/TF_Global_Form5.h"

class QAction;
class QMenu;
class QToolButton;

namespace kobri::ui
{
class KeyRouter;
}

/**
 * @brief Single-record screen: the exit button "&Sair", Esc closing the screen through that button, and
 * Enter moving to the next control.
 *
 * Handlers are bound to their components in the constructor. A descendant that re-binds the exit button
 * disconnects B_Sair's clicked signal and binds its own handler; Esc (Sair1) clicks the button, so it follows.
 * Descendants give their controls context menus through keyRouter().
 */
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    kobri::ui::KeyRouter* keyRouter() const { return m_keyRouter; }

    /// Closes the screen the normal way: a modal screen ends with cancel.
    void B_SairClick(QObject* sender);
    /// Clicks B_Sair, so Esc follows any re-binding of the exit button.
    void Sair1Click(QObject* sender);
    /// Lets the pending window events run before the screen goes on with its creation.
    void FormCreate(QObject* sender);
    /**
     * Enter as Tab, for every character typed on the screen before the focused control sees it: Enter moves
     * the focus on and is swallowed; in a data grid it moves the selected column instead (from the last back
     * to the first) and reaches the grid; in a memo it stays a line break. @p key null means swallowed.
     */
    void FormKeyPress(QObject* sender, QChar& key);
    /// Base steps of showing and destruction; descendants run them first from their own. They change nothing.
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;

private:
    kobri::ui::KeyRouter* m_keyRouter;
};
