#include "forms/WordSearchDialog.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "forms/FormLook.h"
#include "forms/SearchMenus.h"
#include "forms/ToolBarStrip.h"
#include "ui/Application.h"
#include "ui/controls/KeyRouter.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

namespace kobri::forms {

namespace {
constexpr int ButtonWidth = 65;
constexpr int DividerWidth = 8;
} // namespace

WordSearchDialog::WordSearchDialog(QWidget* parent, const QString& formName)
    : kobri::ui::Form(parent), m_fields(this, SearchFields::OperatorsStartingFirst)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(formFont());
    ComboBox1 = m_fields.ComboBox1;
    ComboBox2 = m_fields.ComboBox2;
    Word_Search = m_fields.Word_Search;
    RadioMaiuscula = m_fields.RadioMaiuscula;
    RadioMinuscula = m_fields.RadioMinuscula;
    RadioIdentico = m_fields.RadioIdentico;

    Query = new kobri::db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = new kobri::db::DataSource(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    buildToolBar();
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    buildMenus();

    using kobri::ui::bind;
    bind(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(B_OK); });
    bind(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(B_Cancela); });
    bind(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(B_Localiza); });
    bind(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(Word_Search); });
}

void WordSearchDialog::buildToolBar()
{
    ToolBarStrip strip(this, QStringLiteral("ToolBar2"));
    Panel_ToolBar = strip.panel;
    Bevel_Panel = strip.bevel;
    Panel_TopToolBar = strip.topPanel;
    ToolBar2 = strip.toolBar;
    B_OK = createSpeedButton(ToolBar2, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), ButtonWidth);
    B_Cancela =
        createSpeedButton(ToolBar2, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(), ButtonWidth);
    ToolButton2 = new QWidget(ToolBar2);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setFixedWidth(DividerWidth);
    Panel2 = createWhitePanel(ToolBar2, QStringLiteral("Panel2"));
    Panel2->setFixedWidth(1);
    B_Localiza = createSpeedButton(ToolBar2, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                   QStringLiteral("Localiza um registro"), ButtonWidth);
    B_Localiza->setEnabled(false);
    B_Tabela =
        createSpeedButton(ToolBar2, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString(), ButtonWidth);
    for (QWidget* w : std::initializer_list<QWidget*>{B_OK, B_Cancela, ToolButton2, Panel2, B_Localiza, B_Tabela})
        strip.add(w);
    B_Tabela->hide();
}

void WordSearchDialog::buildMenus()
{
    const SearchMenus menus =
        createSearchMenus(this, QStringLiteral("&Localizar"), "Localizar1", QStringLiteral("Localizar"));
    PopupMenu1 = menus.PopupMenu1;
    Pesquisar1 = menus.Pesquisar1;
    N1 = menus.N1;
    OK1 = menus.OK1;
    Cancela1 = menus.Cancela1;
    PopupMenu2 = menus.PopupMenu2;
    Localizar1 = menus.panelSearch;

    m_router = new kobri::ui::KeyRouter(this);
    m_router->setContextMenu(this, PopupMenu1);
    m_router->setContextMenu(Word_Search, PopupMenu2);

    using kobri::ui::bind;
    bind(Pesquisar1, &QAction::triggered, this, [this] { Pesquisar1Click(Pesquisar1); });
    bind(OK1, &QAction::triggered, this, [this] { OK1Click(OK1); });
    bind(Cancela1, &QAction::triggered, this, [this] { Cancela1Click(Cancela1); });
    bind(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(Localizar1); });
}

Predicate WordSearchDialog::Predicado(const QString& operador, const QString& valor) const
{
    return SearchFilter::predicado(operador, valor);
}

void WordSearchDialog::B_OKClick(QObject*)
{
    accept();
}

void WordSearchDialog::B_CancelaClick(QObject*)
{
    reject();
}

// The keyboard searches even while B_Localiza is disabled (empty search text), so these call the handler.
void WordSearchDialog::Pesquisar1Click(QObject*)
{
    B_LocalizaClick(B_Localiza);
}

void WordSearchDialog::OK1Click(QObject*)
{
    B_OK->click();
}

void WordSearchDialog::Cancela1Click(QObject*)
{
    B_Cancela->click();
}

void WordSearchDialog::Localizar1Click(QObject*)
{
    B_LocalizaClick(B_Localiza);
    if (isVisible())
        listControl()->setFocus();
}

void WordSearchDialog::Word_SearchChange(QObject*)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void WordSearchDialog::showSearch(bool on)
{
    B_Localiza->setVisible(on);
    Panel1->setVisible(on);
    Pesquisar1->setEnabled(on);
    Tag = on ? 1 : 0;
}

void WordSearchDialog::acceptSingleMatch()
{
    if (SearchFilter::singleRowFound(*Query))
        B_OK->click();
}

} // namespace kobri::forms
