#pragma once

#include "forms/SearchFields.h"
#include "ui/Form.h"

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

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
 * Cancela and Localizar, the search controls, the query on Data_Base, the form's menu (F3 searches, Enter
 * accepts, Esc cancels) and the search text's menu (Enter searches and moves to the list).
 *
 * A descendant places Panel1's contents, adds its list and implements B_LocalizaClick.
 */
class WordSearchDialog : public kobri::ui::Form {
    Q_OBJECT
public:
    /// Dialog style of an Open: list only, or list with the search panel.
    enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

    QWidget* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar2;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QWidget* ToolButton2;
    QWidget* Panel2;
    QToolButton* B_Localiza;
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

    /// 1 while an Open with the search panel runs, 0 otherwise.
    int Tag = 0;

    /// The comparison of a filter line for an operator of ComboBox2 and the value it binds.
    Predicate Predicado(const QString& operador, const QString& valor) const;

    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    /// Filters the list by the chosen column, operator, letter case and text.
    virtual void B_LocalizaClick(QObject* sender) = 0;
    void Pesquisar1Click(QObject* sender);
    void OK1Click(QObject* sender);
    void Cancela1Click(QObject* sender);
    void Localizar1Click(QObject* sender);
    /// Localizar is offered only while there is a text to search.
    void Word_SearchChange(QObject* sender);

protected:
    WordSearchDialog(QWidget* parent, const QString& formName);

    /// The list control that takes the focus after a search from the search text.
    virtual QWidget* listControl() const = 0;
    /// Shows or hides the search command and panel for the style of this Open.
    void showSearch(bool on);
    /// After a search: accepts at once when exactly one row was found, else stays on the first row.
    void acceptSingleMatch();

    SearchFields m_fields;
    kobri::ui::KeyRouter* m_router;

private:
    void buildToolBar();
    void buildMenus();
};

} // namespace kobri::forms
