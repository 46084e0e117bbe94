/*
 * Extends the single form into a consultation screen. Its tool bar gets a blank divider, then four
 * buttons in order, with Gráfico hidden and only Localizar bound here. The print dialog is created
 * on first request and then reused. CliqueTitulo rewrites the grid query's text with
 * StatementMarkers::orderedBy and reopens the query.
 */
#include "forms/TF_Consult_Form5.h"

#include "db/Query.h"
#include "forms/FormLook.h"
#include "forms/StatementMarkers.h"
#include "ui/Application.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/WaitCursor.h"

#include <QPrintDialog>
#include <QToolButton>

namespace
{
// Width in pixels of the blank widget that separates the inherited tool-bar items from these
// buttons.
constexpr int DividerWidth = 8;
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    ToolButton1 = new QWidget(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFixedWidth(DividerWidth);
    addToToolBar(ToolButton1);

    using kobri::forms::createSpeedButton;
    B_Localiza = createSpeedButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                   QStringLiteral("Localiza um registro"), 65);
    b_detalhe = createSpeedButton(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                  QStringLiteral("Exibir detalhes do item selecionado"), 65);
    b_imprime = createSpeedButton(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprimir os dados da consulta"), 65);
    b_grafico = createSpeedButton(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                  QStringLiteral("Exibir o gráfico da consulta"), 65);
    // Buttons appear in the order added, after the divider.
    for (QToolButton* button : {B_Localiza, b_detalhe, b_imprime, b_grafico})
        addToToolBar(button);
    b_grafico->hide();
    // Only Localizar is bound here. Detalhes, Imprime and Gráfico get no handler from this class.
    kobri::ui::bind(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(B_Localiza); });
}

QPrintDialog* TF_Consult_Form5::PrintDialog1()
{
    // The dialog is created once with this form as parent. Later calls return the same dialog,
    // with the settings the user chose.
    if (!m_printDialog) {
        m_printDialog = new QPrintDialog(this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick(QObject*)
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(kobri::ui::DataGrid* grid, int column)
{
    // The hourglass object lives until the method returns, including the early return below.
    kobri::ui::WaitCursor hourglass;
    kobri::db::Query* query = grid->dataset();
    // A grid without a dataset has nothing to reorder.
    if (!query)
        return;
    // The field name comes from the clicked column index. Example: clicking a NOME column ends the
    // text with the ORDER BY marker and ORDER BY "NOME".
    query->setSql(kobri::forms::StatementMarkers::orderedBy(query->sql(), grid->fieldName(column)));
    query->open();
}
