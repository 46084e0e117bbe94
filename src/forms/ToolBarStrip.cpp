/*
 * Builds a fixed-height white strip from three stacked parts: a top margin, the tool bar that
 * stretches into the remaining height, and a sunken horizontal line at the bottom. Widgets go into
 * a horizontal layout on the tool bar that ends with a stretch, so add() places items left of that
 * stretch and addAtRight() places them after it, at the right edge.
 */
#include "forms/ToolBarStrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kobri::forms
{

namespace
{
// With zero margins and spacing, the tool bar gets what the fixed parts leave: 37 - 5 - 3 = 29
// pixels.
constexpr int StripHeight = 37;
constexpr int TopMarginHeight = 5;
constexpr int BevelHeight = 3;
} // namespace

QWidget* createWhitePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    // Without auto-fill the white Window colour set below would not be painted behind the panel.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

ToolBarStrip::ToolBarStrip(QWidget* form, const QString& toolBarName)
{
    panel = createWhitePanel(form, QStringLiteral("Panel_ToolBar"));
    panel->setFixedHeight(StripHeight);
    auto* strip = new QVBoxLayout(panel);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);

    topPanel = createWhitePanel(panel, QStringLiteral("Panel_TopToolBar"));
    topPanel->setFixedHeight(TopMarginHeight);
    strip->addWidget(topPanel);
    toolBar = createWhitePanel(panel, toolBarName);
    strip->addWidget(toolBar, 1);
    bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(BevelHeight);
    strip->addWidget(bevel);

    m_buttons = new QHBoxLayout(toolBar);
    m_buttons->setContentsMargins(0, 0, 0, 0);
    m_buttons->setSpacing(0);
    // The trailing stretch is the layout's last item, and add() depends on it staying there.
    m_buttons->addStretch();
}

void ToolBarStrip::add(QWidget* widget)
{
    // count() - 1 is the stretch's index, so each widget lands just before it: with two buttons
    // the count is 3 and the next one goes in at index 2.
    m_buttons->insertWidget(m_buttons->count() - 1, widget, 0, Qt::AlignVCenter);
}

void ToolBarStrip::addAtRight(QWidget* widget)
{
    m_buttons->addWidget(widget, 0, Qt::AlignVCenter);
}

} // namespace kobri::forms
