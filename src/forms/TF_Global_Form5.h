#pragma once

#include "forms/ToolBarStrip.h"
#include "ui/Form.h"

class QFrame;
class QVBoxLayout;

/**
 * @brief Root of the screens: the white tool-bar strip at the top. Descendants add their tool-bar buttons
 * with addToToolBar() and their panels below the strip with formLayout().
 *
 * A form, so a screen can be shown modally (exec) or not (show).
 */
class TF_Global_Form5 : public kobri::ui::Form
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QWidget* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QWidget* Panel_Separator_1;

protected:
    /// The form's vertical layout: the tool-bar strip first, then whatever descendants add.
    QVBoxLayout* formLayout() const { return m_formLayout; }
    /// Appends a button (or divider) to the tool bar, after those already there.
    void addToToolBar(QWidget* widget) { m_strip.add(widget); }

private:
    kobri::forms::ToolBarStrip m_strip;
    QVBoxLayout* m_formLayout;
};
