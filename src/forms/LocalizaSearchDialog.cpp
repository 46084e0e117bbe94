/*
 * Builds the Localizar variant of WordSearchDialog. The base constructor receives the tool-bar,
 * divider and button names, and this class adds a 1-pixel white panel and B_Localiza, which is
 * enabled only while the search text is not empty. Keyboard searches call B_LocalizaClick
 * directly, and acceptSingleMatch clicks OK when a search finds exactly one row.
 */
#include "forms/LocalizaSearchDialog.h"

#include "forms/FormLook.h"
#include "ui/Application.h"

#include <QLineEdit>
#include <QToolButton>

namespace kobri::forms {

namespace {
constexpr int ButtonWidth = 65;
} // namespace

LocalizaSearchDialog::LocalizaSearchDialog(QWidget* parent, const QString& formName)
    : WordSearchDialog(parent,
                       {formName, QStringLiteral("ToolBar2"), QStringLiteral("ToolButton2"), ButtonWidth,
                        QStringLiteral("&Localizar"), PanelItemName, QStringLiteral("Localizar")},
                       SearchFields::OperatorsStartingFirst)
{
    ToolBar2 = toolBar();
    ToolButton2 = divider();
    Panel2 = createWhitePanel(ToolBar2, QStringLiteral("Panel2"));
    Panel2->setFixedWidth(1);
    B_Localiza = createSpeedButton(ToolBar2, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                   QStringLiteral("Localiza um registro"), ButtonWidth);
    // Only Word_SearchChange enables the button, once the search text changes to something
    // non-empty.
    B_Localiza->setEnabled(false);
    addToToolBar(Panel2);
    addToToolBar(B_Localiza);
    routeMenus(this, Word_Search);

    using kobri::ui::bind;
    bind(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(B_Localiza); });
    // Each text change re-evaluates whether Localizar is offered.
    bind(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(Word_Search); });
}

// The keyboard searches even while B_Localiza is disabled (empty search text), so this calls the handler.
void LocalizaSearchDialog::search()
{
    B_LocalizaClick(B_Localiza);
}

void LocalizaSearchDialog::Word_SearchChange(QObject*)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void LocalizaSearchDialog::showSearch(bool on)
{
    B_Localiza->setVisible(on);
    showSearchPanel(on);
    // Tag records the style of the current Open for descendants to read.
    Tag = on ? 1 : 0;
}

void LocalizaSearchDialog::acceptSingleMatch()
{
    // Clicking OK sends the single match through the dialog's normal accept path.
    if (SearchFilter::singleRowFound(*Query))
        B_OK->click();
}

} // namespace kobri::forms
