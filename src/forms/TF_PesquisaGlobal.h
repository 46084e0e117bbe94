#pragma once

#include "ui/Form.h"

#include <QVariant>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace kobri::db
{
class DataSource;
class Query;
} // namespace kobri::db

namespace kobri::ui
{
class DataGrid;
class KeyRouter;
} // namespace kobri::ui

/**
 * @brief The simple search dialog: lists the rows of the statement a caller put in Query, optionally narrowed
 * by a typed text, and returns one column of the row the user accepts.
 *
 * One instance (F_PesquisaGlobal) serves every caller: set the statement of Query, ResultField (1-based) and
 * WordSearch (the statement then declares a text parameter :WordSearch that receives a LIKE pattern), call
 * Open(), test the result for null, then read further columns with GetResults().
 */
class TF_PesquisaGlobal : public kobri::ui::Form
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    int ResultField = 0;
    bool WordSearch = false;
    QWidget* TableForm = nullptr;

    /**
     * Shows the dialog modally. @returns the value of column ResultField of the accepted row (all its columns
     * kept for GetResults), or null when cancelled or the list is empty. The query is closed in both cases.
     * @throws db::DbError for a ResultField outside the result columns.
     */
    QVariant Open();
    /// Column @p index (1-based) of the row accepted by the last Open that ended with OK.
    QVariant GetResults(int index) const;

    QWidget* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QWidget* ToolButton1;
    QToolButton* B_Tabela;
    QWidget* Panel1;
    QLabel* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLineEdit* Word_Search;
    QToolButton* B_Pesquisa;
    kobri::ui::DataGrid* DBGrid1;
    kobri::db::DataSource* DataSource1;
    kobri::db::Query* Query;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    QAction* Pesquisar1;
    QAction* N1;
    QAction* OK1;
    QAction* Cancela1;
    QAction* Pesquisar2;

    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void DBGrid1DblClick(QObject* sender);
    void Pesquisar1Click(QObject* sender);
    void OK1Click(QObject* sender);
    void Cancela1Click(QObject* sender);
    void Pesquisar2Click(QObject* sender);
    /// Prepares the search panel for this use (empty text listing every row) and reopens the query.
    void FormShow(QObject* sender) override;
    /// Sets :WordSearch from the typed text by the chosen mode and reopens the query.
    void B_PesquisaClick(QObject* sender);
    /// Orders the list by the clicked column, ascending and descending in turn.
    void DBGrid1TitleClick(kobri::ui::DataGrid* grid, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildToolBar();
    void buildSearchPanel();
    void buildMenus();
    QString searchPattern() const;

    kobri::ui::KeyRouter* m_router;
    QVariantList m_results;
};
