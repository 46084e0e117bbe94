#pragma once

#include "forms/SearchFields.h"
#include "ui/Form.h"

#include <QVariant>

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
class DataGrid;
class KeyRouter;
} // namespace kobri::ui

/**
 * @brief The older search dialog with word search: the same filter by column, operator, letter case and
 * value as TF_PesquisaGlobal5, with "Contendo" first among the operators, ROWID columns shown and listed,
 * no initial ordering and no acceptance on a single match.
 *
 * Enter anywhere in the search panel searches and moves to the list; in the list Enter accepts, F3 searches
 * and Esc cancels.
 */
class TF_PesquisaGlobal2 : public kobri::ui::Form {
    Q_OBJECT
public:
    enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    int ResultField = 0;     ///< not read: Open takes its own arguments
    bool WordSearch = false; ///< not read: Open takes its own arguments
    QWidget* TableForm = nullptr;

    /**
     * Shows the dialog modally over @p SQL; @p DefaultOperator counts in the order "Contendo", "Iniciado",
     * "Finalizado", "=", ... @returns the value of column ResultField (1-based) of the accepted row, or null
     * when cancelled. The query is closed before returning. @throws db::DbError when the statement fails.
     */
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    /// The comparison of a filter line for an operator of ComboBox2 and the value it binds.
    kobri::forms::Predicate Predicado(const QString& operador, const QString& valor) const;

    QWidget* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QWidget* ToolButton1;
    QToolButton* B_Tabela;
    QWidget* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QToolButton* B_Pesquisa;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    kobri::ui::DataGrid* DBGrid1;
    kobri::db::DataSource* DataSource1;
    kobri::db::Query* Query;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* N1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;

    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    /// Filters the list by the chosen column, operator, letter case and text; never accepts on its own.
    void B_PesquisaClick(QObject* sender);
    void DBGrid1DblClick(QObject* sender);
    /// Orders the list, ascending, by the clicked column; the filter stays.
    void DBGrid1TitleClick(kobri::ui::DataGrid* grid, int column);
    void FormShow(QObject* sender) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildToolBar();
    void buildSearchPanel();
    void buildMenus();

    kobri::forms::SearchFields m_fields;
    kobri::ui::KeyRouter* m_router;
};
