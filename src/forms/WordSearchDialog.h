#pragma once

#include "forms/SearchFields.h"
#include "forms/ToolBarStrip.h"
#include "ui/Form.h"

#include <QVariant>

class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace kobri::db {
class DataSource;
class Query;
} // namespace kobri::db

namespace kobri::ui {
class KeyRouter;
}

namespace kobri::forms {

/**
 * @brief What the search dialogs with column / operator / letter-case search share: the tool bar with OK,
 * Cancela and the hidden Tabela, the search controls of Panel1, the query on Data_Base whose filter line holds
 * the comparison that Predicado builds, the two context menus (F3 searches, Enter accepts, Esc cancels; Enter in
 * the search panel searches and moves to the list), Esc acting only through those menus, and the ordering by a
 * clicked title and the read-back of the accepted row.
 *
 * A descendant adds its search command and its list, places Panel1's contents, routes the two menus to its
 * controls and implements search() and listControl().
 */
class WordSearchDialog : public kobri::ui::Form {
    Q_OBJECT
public:
    /// Dialog style of an Open: list only, or list with the search panel.
    enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

    QWidget* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QWidget* Panel_TopToolBar;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela;
    QWidget* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    kobri::db::Query* Query;
    kobri::db::DataSource* DataSource1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* N1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;

    /**
     * The comparison of a search's filter line for an operator as listed in ComboBox2 and the value (after the
     * letter-case conversion), trimmed, that it binds: "Contendo", "Iniciado" and "Finalizado" give a LIKE
     * pattern, "=", "<", "<=", ">", ">=" and "<>" compare directly. Every search of the dialog builds its filter
     * with it.
     */
    virtual Predicate Predicado(const QString& operador, const QString& valor) const;

    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void Pesquisar1Click(QObject* sender);
    void OK1Click(QObject* sender);
    void Cancela1Click(QObject* sender);
    /// Searches, then the list takes the focus.
    void Localizar1Click(QObject* sender);
    /**
     * Down or Page Down in the search text moves to the list, on its current row, without searching again.
     * @returns true when it took the key. Enter never reaches it: the search text's menu takes it first.
     */
    bool Word_SearchKeyDown(QObject* sender, QKeyEvent* key);

protected:
    /// How a member of the family names and sizes its tool bar and captions its menus.
    struct Design {
        QString formName;
        QString toolBarName;
        QString dividerName; ///< the divider after Cancela
        int buttonWidth;
        const SearchFields::Operators& operators;
        QString searchItemCaption;  ///< Pesquisar1 (F3)
        QString panelSearchCaption; ///< Localizar1 (Enter in the search panel)
    };
    WordSearchDialog(QWidget* parent, const Design& design);

    /// The dialog's search, as its search button runs it; the keyboard runs it even while the button is disabled.
    virtual void search() = 0;
    /// The list control that takes the focus after a search from the search panel.
    virtual QWidget* listControl() const = 0;

    QWidget* toolBar() const { return m_strip.toolBar; }
    QWidget* divider() const { return m_divider; }
    /// Appends a button to the tool bar.
    void addToToolBar(QWidget* item);
    /// Places the tool bar, the search panel and the list one under the other.
    QVBoxLayout* layOut(QWidget* list);
    /// Shows or hides the search panel and enables the search command (F3) for the style of an Open.
    void showSearchPanel(bool on);

    /// Replaces the statement by the caller's, wrapped between the markers and followed by @p ordering, and opens it.
    void openWrapped(const QString& SQL, const QStringList& ordering = {});
    /// Puts the filter of the search panel's choices after the WHERE marker and binds its value; the query is left
    /// closed.
    void applyFilter();
    /// Orders the listing by a field, ascending, in place of any ordering before; the filter stays.
    void orderByTitle(const QString& fieldName);
    /// Shows the dialog modally. @returns the value of column ResultField (from 1) of the current row when the user
    /// accepts, else null; the query is closed.
    QVariant runForResult(int ResultField);

    void keyPressEvent(QKeyEvent* event) override;

    SearchFields m_fields;
    kobri::ui::KeyRouter* m_router;

private:
    void buildToolBar(const Design& design);
    void buildMenus(const Design& design);

    ToolBarStrip m_strip;
    QWidget* m_divider;
};

} // namespace kobri::forms
