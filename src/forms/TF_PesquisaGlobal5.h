#pragma once

#include "forms/LocalizaSearchDialog.h"

#include <QVariant>

namespace kobri::ui {
class DataGrid;
}

/**
 * @brief The search dialog of the screens: lists the rows of a caller's statement, lets the user filter them
 * by a column, an operator, a letter-case mode and a value, and returns one column of the accepted row.
 *
 * One instance (F_PesquisaGlobal5) serves every caller. The statement is wrapped as
 * "SELECT * FROM (" statement ")" followed by the WHERE and ORDER BY markers; a search puts its filter line
 * after the first, a title click its ordering after the second. ROWID columns are neither shown nor offered
 * for searching but count in the column positions. A search that finds exactly one row accepts it.
 */
class TF_PesquisaGlobal5 : public kobri::forms::LocalizaSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    QWidget* TableForm = nullptr;
    int ResultField = 0;     ///< not read: Open takes its own arguments
    bool WordSearch = false; ///< not read: Open takes its own arguments

    /**
     * Shows the dialog modally over @p SQL.
     * @param ResultField 1-based result column whose value is returned.
     * @param DefaultField 1-based result column preselected for searching.
     * @param DefaultOperator 1-based entry of the operator list ("Iniciado", "Finalizado", "Contendo", "=", ...).
     * @param OrderField result column of the first listing's ordering, empty for none.
     * @returns the value of column ResultField of the accepted row, or null when cancelled. The query is
     * closed before returning. @throws db::DbError when the statement fails to open.
     */
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = QString());

    kobri::ui::DataGrid* DBGrid1;

    void B_LocalizaClick(QObject* sender) override;
    void DBGrid1DblClick(QObject* sender);
    /// Orders the list, ascending, by the clicked column; the filter stays.
    void DBGrid1TitleClick(kobri::ui::DataGrid* grid, int column);
    void FormShow(QObject* sender) override;
    /// Hides the ROWID columns of every listing.
    void QueryAfterOpen(kobri::db::Query& dataset);

protected:
    QWidget* listControl() const override;

private:
    void layOutSearchPanel();
    void prepareSearch(int DefaultField, int DefaultOperator);
};
