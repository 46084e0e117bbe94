#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;
class QWidget;

namespace kobri::forms
{

/**
 * @brief The white tool-bar strip at the top of every screen and search dialog: Panel_ToolBar (37 pixels)
 * holding the top margin Panel_TopToolBar, the tool bar and the bottom line Bevel_Panel.
 */
class ToolBarStrip
{
public:
    /// Builds the strip as a child of form; the caller places `panel` at the top of its layout.
    ToolBarStrip(QWidget* form, const QString& toolBarName);

    QWidget* panel;
    QFrame* bevel;
    QWidget* topPanel;
    QWidget* toolBar;

    /// Appends a button (or divider) to the tool bar, after those already there.
    void add(QWidget* widget);
    /// Places a widget at the right end of the tool bar, apart from the buttons.
    void addAtRight(QWidget* widget);

private:
    QHBoxLayout* m_buttons;
};

/// A white panel (tool-bar strip parts, 1-pixel separators).
QWidget* createWhitePanel(QWidget* parent, const QString& name);

} // namespace kobri::forms
