#pragma once

#include "db/Query.h"
#include "forms/ToolBarStrip.h"
#include "ui/Form.h"

#include <QString>
#include <functional>

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace kobri::db {
class DataSource;
class Query;
} // namespace kobri::db

namespace kobri::ui {
class DataGrid;
class KeyRouter;
} // namespace kobri::ui

namespace kobri::forms {

/**
 * @brief What every search dialog shares: the tool bar with OK, Cancela, a divider and the hidden Tabela; the
 * search panel Panel1; the query on Data_Base that lists the rows; the two context menus (the list's: F3 searches,
 * Enter accepts, Esc cancels; the search panel's: Enter searches and moves to the list), Esc acting only through
 * them; and Lbl_Situacao, which says "Consulta cancelada." when the user stopped the last listing.
 *
 * A descendant fills the search panel, adds its list, routes the two menus to its controls, binds the panel's menu
 * item to its own handler and implements search() and listControl().
 */
class SearchDialog : public kobri::ui::Form {
    Q_OBJECT
public:
    QWidget* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QWidget* Panel_TopToolBar;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela;
    QWidget* Panel1;
    /// What became of the last listing when it did not list: "Consulta cancelada.".
    QLabel* Lbl_Situacao;
    kobri::db::Query* Query;
    kobri::db::DataSource* DataSource1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* N1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;

    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void Pesquisar1Click(QObject* sender);
    void OK1Click(QObject* sender);
    void Cancela1Click(QObject* sender);

protected:
    /// How a member of the family names and sizes its tool bar and names and captions its menus.
    struct Design {
        QString formName;
        QString toolBarName;
        QString dividerName; ///< the divider after Cancela
        int buttonWidth;
        QString searchItemCaption; ///< Pesquisar1 (F3)
        QString panelItemName;     ///< the search panel's one item (Enter)
        QString panelItemCaption;
    };
    SearchDialog(QWidget* parent, const Design& design);

    /// The dialog's search, as its search button runs it.
    virtual void search() = 0;
    /// The list control that takes the focus after a search from the search panel.
    virtual QWidget* listControl() const = 0;

    QWidget* toolBar() const { return m_strip.toolBar; }
    QWidget* divider() const { return m_divider; }
    /// The search panel's menu item.
    QAction* panelSearchItem() const { return m_panelSearch; }
    /// Appends a button to the tool bar.
    void addToToolBar(QWidget* item);
    /// The search button Pesquisar (B_Pesquisa) of the dialogs that search from their panel.
    QToolButton* createPesquisarButton();
    /// The data grid DBGrid1 over DataSource1, the list of the dialogs that have one.
    kobri::ui::DataGrid* createDBGrid1();
    /// Places the tool bar, the search panel and the list one under the other.
    QVBoxLayout* layOut(QWidget* list);
    /// The list's menu acts while the focus is in @p listOwner, the search panel's while it is in @p panelOwner.
    void routeMenus(QWidget* listOwner, QWidget* panelOwner);
    /// Shows or hides the search panel and enables the search command (F3) with it.
    void showSearchPanel(bool on);
    /// Searches, then the list takes the focus (unless the search ended the dialog).
    void searchFromPanel();

    /// What a listing whose statement fails leaves shown.
    using OnFailure = kobri::db::Query::FailureLeaves;
    /**
     * Lists the rows of the statement that @p prepare makes of a copy of the one shown (its lines and parameter
     * values); without @p prepare, of the statement as it stands. The rows shown, their statement and the current
     * row stay until the new rows have arrived whole, and stay for good when the user stops the statement: then
     * Lbl_Situacao says so.
     * @throws db::StatementCancelled when the user stopped it; db::DbError when it fails, leaving @p failure.
     */
    void list(const std::function<void(kobri::db::Query&)>& prepare = {},
              OnFailure failure = OnFailure::NewStatementClosed);

    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildToolBar(const Design& design);
    void buildMenus(const Design& design);

    ToolBarStrip m_strip;
    QWidget* m_divider;
    QAction* m_panelSearch;
    kobri::ui::KeyRouter* m_router;
};

} // namespace kobri::forms
