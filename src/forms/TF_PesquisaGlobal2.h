#pragma once

#include "forms/WordSearchDialog.h"

#include <QVariant>

namespace kobri::ui {
class DataGrid;
}

/**
 * @brief The older search dialog with word search: the same filter by column, operator, letter case and
 * value as TF_PesquisaGlobal5, with "Contendo" first among the operators, ROWID columns shown and listed,
 * no initial ordering and no acceptance on a single match.
 *
 * Its search button Pesquisar (B_Pesquisa) stands in the search panel. Enter anywhere in the search panel
 * searches and moves to the list; in the list Enter accepts, F3 searches and Esc cancels.
 */
class TF_PesquisaGlobal2 : public kobri::forms::WordSearchDialog {
    Q_OBJECT
public:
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

    QWidget* ToolBar1;
    QWidget* ToolButton1;
    QToolButton* B_Pesquisa;
    kobri::ui::DataGrid* DBGrid1;

    /// Filters the list by the chosen column, operator, letter case and text; never accepts on its own.
    void B_PesquisaClick(QObject* sender);
    void DBGrid1DblClick(QObject* sender);
    /**
     * Enter in the list accepts the current row, with Shift, Ctrl or Alt held too. @returns true when it took the
     * key. A plain Enter is taken first by OK1 of the list's menu, so this sees Enter with a modifier.
     */
    bool DBGrid1KeyDown(QObject* sender, QKeyEvent* key);
    /// Orders the list, ascending, by the clicked column; the filter stays.
    void DBGrid1TitleClick(kobri::ui::DataGrid* grid, int column);
    void FormShow(QObject* sender) override;

protected:
    void search() override;
    QWidget* listControl() const override;

private:
    void buildSearchPanel();
};
