#pragma once

#include "forms/SearchDialog.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace kobri::ui {
class DataGrid;
}

/**
 * @brief The simple search dialog: lists the rows of the statement a caller put in Query, optionally narrowed
 * by a typed text, and returns one column of the row the user accepts.
 *
 * One instance (F_PesquisaGlobal) serves every caller: set the statement of Query, ResultField (1-based) and
 * WordSearch (the statement then declares a text parameter :WordSearch that receives a LIKE pattern), call
 * Open(), test the result for null, then read further columns with GetResults().
 */
class TF_PesquisaGlobal : public kobri::forms::SearchDialog {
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

    QWidget* ToolBar1;
    QWidget* ToolButton1;
    QLabel* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLineEdit* Word_Search;
    QToolButton* B_Pesquisa;
    kobri::ui::DataGrid* DBGrid1;
    QAction* Pesquisar2;

    void DBGrid1DblClick(QObject* sender);
    void Pesquisar2Click(QObject* sender);
    /// Prepares the search panel for this use (empty text listing every row) and lists the rows.
    void FormShow(QObject* sender) override;
    /// Sets :WordSearch from the typed text by the chosen mode and lists the rows.
    void B_PesquisaClick(QObject* sender);
    /// Orders the list by the clicked column, ascending and descending in turn.
    void DBGrid1TitleClick(kobri::ui::DataGrid* grid, int column);

protected:
    void search() override;
    QWidget* listControl() const override;

private:
    void buildSearchPanel();
    QString searchPattern() const;
    /// Orders the grid's rows by the clicked column over the whole statement text; a statement the server refuses
    /// is reported and the rows stay as they were.
    void OrdenaPorTitulo(kobri::ui::DataGrid* grid, int column);

    QVariantList m_results;
};
