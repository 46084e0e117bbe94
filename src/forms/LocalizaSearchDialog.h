#pragma once

#include "forms/WordSearchDialog.h"

namespace kobri::forms {

/**
 * @brief The search dialogs of the screens, whose search command Localizar (B_Localiza) stands in the tool bar:
 * offered only while there is a text to search, reached from the whole form by F3 and from the search text by
 * Enter, and accepting at once a search that finds exactly one row.
 *
 * A descendant implements B_LocalizaClick.
 */
class LocalizaSearchDialog : public WordSearchDialog {
    Q_OBJECT
public:
    QWidget* ToolBar2;
    QWidget* ToolButton2;
    QWidget* Panel2;
    QToolButton* B_Localiza;

    /// 1 while an Open with the search panel runs, 0 otherwise.
    int Tag = 0;

    /// Filters the list by the chosen column, operator, letter case and text.
    virtual void B_LocalizaClick(QObject* sender) = 0;
    /// Localizar is offered only while there is a text to search.
    void Word_SearchChange(QObject* sender);

protected:
    LocalizaSearchDialog(QWidget* parent, const QString& formName);

    void search() override;
    /// Shows or hides the search command and panel for the style of this Open.
    void showSearch(bool on);
    /// After a search: accepts at once when exactly one row was found, else stays on the first row.
    void acceptSingleMatch();
};

} // namespace kobri::forms
