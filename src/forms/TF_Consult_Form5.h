#pragma once

#include "forms/TF_Single_Form5.h"

class QPrintDialog;

namespace kobri::ui
{
class DataGrid;
}

/**
 * @brief Consultation (query and list) screen: adds "&Localizar", "&Detalhes", "&Imprime" and the hidden
 * "&Gráfico" to the tool bar, a print dialog, and CliqueTitulo, the ordering that a descendant binds to the
 * title click of a data grid whose query follows the statement marker convention.
 */
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QWidget* ToolButton1;
    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;
    /// PrintDialog1, created on first use.
    QPrintDialog* PrintDialog1();

    /// Takes the focus away from the focused control, so its exit handling runs first. A descendant that
    /// re-implements the search calls this first, then refreshes its data.
    void B_LocalizaClick(QObject* sender);
    /**
     * Re-runs the grid's query ordered by the clicked column (always ascending), with the hourglass shown
     * meanwhile. An error of the new statement leaves the query closed with that statement in place.
     */
    void CliqueTitulo(kobri::ui::DataGrid* grid, int column);

private:
    QPrintDialog* m_printDialog = nullptr;
};
