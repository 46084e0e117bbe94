/*
 * Sets up the root screen as a fixed-size form. The white tool-bar strip sits at the top of a
 * zero-margin, zero-spacing vertical layout, with its parts exposed as public members. A one-pixel
 * white separator is the first tool-bar item, so descendants' buttons follow it.
 */
#include "forms/TF_Global_Form5.h"

#include "forms/FormLook.h"

#include <QFrame>
#include <QVBoxLayout>

namespace
{
// Separator height, matched to the tool-bar buttons it stands between.
constexpr int ButtonHeight = 26;
}

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : kobri::ui::Form(parent), m_strip(this, QStringLiteral("ToolBar1")), m_formLayout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setFont(kobri::forms::formFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setFixedSize(398, 210);

    Panel_ToolBar = m_strip.panel;
    Bevel_Panel = m_strip.bevel;
    Panel_TopToolBar = m_strip.topPanel;
    ToolBar1 = m_strip.toolBar;
    m_formLayout->setContentsMargins(0, 0, 0, 0);
    m_formLayout->setSpacing(0);
    // AlignTop keeps the strip at the top while descendants add panels below it.
    m_formLayout->addWidget(Panel_ToolBar, 0, Qt::AlignTop);

    Panel_Separator_1 = kobri::forms::createWhitePanel(ToolBar1, QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedSize(1, ButtonHeight);
    addToToolBar(Panel_Separator_1);
}
