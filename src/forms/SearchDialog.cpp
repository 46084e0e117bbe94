/*
 * Builds the shared frame of a search dialog. The constructor creates the query and its data
 * source, the tool bar, the search panel and the two context menus, then binds buttons and menu
 * items to their handlers. Descendants assemble the rest with the protected helpers
 * (createPesquisarButton, createDBGrid1, layOut, routeMenus) and supply search() and
 * listControl(). The OK1 and Cancela1 menu items click the tool-bar buttons, so every accept or
 * cancel passes through B_OKClick or B_CancelaClick. list() reports a stopped listing on
 * Lbl_Situacao.
 */
#include "forms/SearchDialog.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/StatementWatch.h"
#include "forms/FormLook.h"
#include "forms/SearchMenus.h"
#include "ui/Application.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/KeyRouter.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobri::forms {

namespace {
constexpr int DividerWidth = 8;
} // namespace

SearchDialog::SearchDialog(QWidget* parent, const Design& design)
    : kobri::ui::Form(parent), m_strip(this, design.toolBarName)
{
    setObjectName(design.formName);
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(formFont());

    // The query and its data source exist before any grid is made, since createDBGrid1 binds the
    // grid to DataSource1.
    Query = new kobri::db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    DataSource1 = new kobri::db::DataSource(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    buildToolBar(design);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    buildMenus(design);

    using kobri::ui::bind;
    // Binding comes after buildToolBar, which creates B_OK and B_Cancela; each handler receives
    // its own button as sender.
    bind(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(B_OK); });
    bind(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(B_Cancela); });
}

void SearchDialog::buildToolBar(const Design& design)
{
    Panel_ToolBar = m_strip.panel;
    Bevel_Panel = m_strip.bevel;
    Panel_TopToolBar = m_strip.topPanel;
    QWidget* bar = m_strip.toolBar;
    B_OK = createSpeedButton(bar, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), design.buttonWidth);
    B_Cancela =
        createSpeedButton(bar, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(), design.buttonWidth);
    m_divider = new QWidget(bar);
    m_divider->setObjectName(design.dividerName);
    m_divider->setFixedWidth(DividerWidth);
    // Tabela stays hidden: where it stands among the buttons shows nowhere.
    B_Tabela =
        createSpeedButton(bar, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString(), design.buttonWidth);
    for (QWidget* w : std::initializer_list<QWidget*>{B_OK, B_Cancela, m_divider, B_Tabela})
        m_strip.add(w);
    B_Tabela->hide();
    // At the right end of the tool bar, which every style of the dialog shows.
    Lbl_Situacao = new QLabel(bar);
    Lbl_Situacao->setObjectName(QStringLiteral("Lbl_Situacao"));
    // The right margin equals the divider width, keeping the label's text that far from the bar's
    // right end.
    Lbl_Situacao->setContentsMargins(0, 0, DividerWidth, 0);
    m_strip.addAtRight(Lbl_Situacao);
}

void SearchDialog::buildMenus(const Design& design)
{
    const SearchMenus menus =
        createSearchMenus(this, design.searchItemCaption, design.panelItemName, design.panelItemCaption);
    PopupMenu1 = menus.PopupMenu1;
    Pesquisar1 = menus.Pesquisar1;
    N1 = menus.N1;
    OK1 = menus.OK1;
    Cancela1 = menus.Cancela1;
    PopupMenu2 = menus.PopupMenu2;
    m_panelSearch = menus.panelSearch;
    // The router starts with no menus; routeMenus, called by a descendant, attaches PopupMenu1 and
    // PopupMenu2 to its controls.
    m_router = new kobri::ui::KeyRouter(this);

    using kobri::ui::bind;
    bind(Pesquisar1, &QAction::triggered, this, [this] { Pesquisar1Click(Pesquisar1); });
    bind(OK1, &QAction::triggered, this, [this] { OK1Click(OK1); });
    bind(Cancela1, &QAction::triggered, this, [this] { Cancela1Click(Cancela1); });
}

void SearchDialog::addToToolBar(QWidget* item)
{
    m_strip.add(item);
}

QToolButton* SearchDialog::createPesquisarButton()
{
    QToolButton* button =
        createSpeedButton(Panel1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), QString(), 81);
    button->setFixedHeight(21);
    return button;
}

kobri::ui::DataGrid* SearchDialog::createDBGrid1()
{
    auto* grid = new kobri::ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataSource(DataSource1);
    return grid;
}

QVBoxLayout* SearchDialog::layOut(QWidget* list)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Panel1);
    // Only the list gets a stretch factor, so it takes the leftover height while the tool bar and
    // search panel keep their own.
    layout->addWidget(list, 1);
    return layout;
}

void SearchDialog::routeMenus(QWidget* listOwner, QWidget* panelOwner)
{
    m_router->setContextMenu(listOwner, PopupMenu1);
    m_router->setContextMenu(panelOwner, PopupMenu2);
}

void SearchDialog::showSearchPanel(bool on)
{
    Panel1->setVisible(on);
    // The F3 item follows the panel, so the menu cannot run a search while the panel is hidden.
    Pesquisar1->setEnabled(on);
}

void SearchDialog::searchFromPanel()
{
    search();
    if (isVisible())
        listControl()->setFocus();
}

void SearchDialog::list(const std::function<void(kobri::db::Query&)>& prepare, OnFailure failure)
{
    // The label is cleared first so a cancellation message from an earlier listing does not
    // outlive a new one. A failure other than cancellation leaves it empty.
    Lbl_Situacao->clear();
    try {
        Query->refreshAs(prepare, failure);
    } catch (const kobri::db::StatementCancelled&) {
        Lbl_Situacao->setText(kobri::db::StatementCancelled::text());
        // Rethrown after the label is set so the caller still learns that the listing was stopped.
        throw;
    }
}

void SearchDialog::B_OKClick(QObject*)
{
    accept();
}

void SearchDialog::B_CancelaClick(QObject*)
{
    reject();
}

void SearchDialog::Pesquisar1Click(QObject*)
{
    search();
}

void SearchDialog::OK1Click(QObject*)
{
    // Clicking the button, rather than calling accept() directly, sends the menu command through
    // the button's clicked signal, the same path as a mouse click.
    B_OK->click();
}

void SearchDialog::Cancela1Click(QObject*)
{
    B_Cancela->click();
}

void SearchDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc cancels only where a menu routes it (Cancela1); elsewhere the window ignores it
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        kobri::ui::Form::keyPressEvent(event);
}

} // namespace kobri::forms
