#include "forms/TF_PesquisaGlobal2.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "forms/FormLook.h"
#include "forms/SearchMenus.h"
#include "forms/StatementMarkers.h"
#include "forms/ToolBarStrip.h"
#include "ui/Application.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/KeyRouter.h"
#include "ui/controls/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using kobri::forms::SearchFields;
using kobri::forms::StatementMarkers;

namespace {
constexpr int SearchPanelHeight = 51;
constexpr int ButtonWidth = 70;
constexpr int DividerWidth = 8;
} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : kobri::ui::Form(parent), m_fields(this, SearchFields::OperatorsContainingFirst)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(kobri::forms::formFont());
    resize(705, 440);
    ComboBox1 = m_fields.ComboBox1;
    ComboBox2 = m_fields.ComboBox2;
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);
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
    buildSearchPanel();
    DBGrid1 = new kobri::ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSource1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    buildMenus();

    using kobri::ui::bind;
    bind(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(B_OK); });
    bind(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(B_Cancela); });
    bind(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(B_Pesquisa); });
    bind(DBGrid1, &kobri::ui::DataGrid::doubleClicked, this, [this] { DBGrid1DblClick(DBGrid1); });
    bind(DBGrid1, &kobri::ui::DataGrid::titleClicked, this, [this](int column) { DBGrid1TitleClick(DBGrid1, column); });
}

void TF_PesquisaGlobal2::buildToolBar()
{
    kobri::forms::ToolBarStrip strip(this, QStringLiteral("ToolBar1"));
    Panel_ToolBar = strip.panel;
    Bevel_Panel = strip.bevel;
    Panel_TopToolBar = strip.topPanel;
    ToolBar1 = strip.toolBar;
    using kobri::forms::createSpeedButton;
    B_OK = createSpeedButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), ButtonWidth);
    B_Cancela =
        createSpeedButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(), ButtonWidth);
    ToolButton1 = new QWidget(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFixedWidth(DividerWidth);
    B_Tabela =
        createSpeedButton(ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString(), ButtonWidth);
    for (QWidget* w : std::initializer_list<QWidget*>{B_OK, B_Cancela, ToolButton1, B_Tabela})
        strip.add(w);
    B_Tabela->hide();
}

void TF_PesquisaGlobal2::buildSearchPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(SearchPanelHeight);
    B_Pesquisa = kobri::forms::createSpeedButton(Panel1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                                                 QString(), 81);
    B_Pesquisa->setFixedHeight(21);
    auto* search = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search, B_Pesquisa})
        search->addWidget(w);
    search->addStretch();
    auto* cases = new QHBoxLayout;
    for (QRadioButton* button : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        cases->addWidget(button);
    cases->addStretch();
    auto* rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(8, 2, 8, 2);
    rows->setSpacing(2);
    rows->addLayout(search);
    rows->addLayout(cases);
}

void TF_PesquisaGlobal2::buildMenus()
{
    const kobri::forms::SearchMenus menus =
        kobri::forms::createSearchMenus(this, QStringLiteral("&Pesquisar"), "Localizar1", QStringLiteral("&Localizar"));
    PopupMenu1 = menus.PopupMenu1;
    Pesquisar1 = menus.Pesquisar1;
    N1 = menus.N1;
    OK1 = menus.OK1;
    Cancela1 = menus.Cancela1;
    PopupMenu2 = menus.PopupMenu2;
    Localizar1 = menus.panelSearch;

    m_router = new kobri::ui::KeyRouter(this);
    m_router->setContextMenu(DBGrid1, PopupMenu1);
    m_router->setContextMenu(Panel1, PopupMenu2);

    using kobri::ui::bind;
    bind(Pesquisar1, &QAction::triggered, this, [this] { B_Pesquisa->click(); });
    bind(OK1, &QAction::triggered, this, [this] { B_OK->click(); });
    bind(Cancela1, &QAction::triggered, this, [this] { B_Cancela->click(); });
    bind(Localizar1, &QAction::triggered, this, [this] {
        B_Pesquisa->click();
        DBGrid1->setFocus();
    });
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    Query->close();
    Query->setSql({QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), StatementMarkers::Where,
                   StatementMarkers::OrderBy});
    Query->open();
    const bool search = Style == pgWordSearch;
    B_Pesquisa->setVisible(search);
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search) {
        m_fields.listColumns(*Query);
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }

    QVariant value;
    if (exec() == QDialog::Accepted && Query->isActive() && !Query->isEmpty())
        value = Query->field(ResultField - 1).asVariant();
    Query->close();
    return value;
}

kobri::forms::Predicate TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) const
{
    return kobri::forms::SearchFilter::predicado(operador, valor);
}

void TF_PesquisaGlobal2::B_OKClick(QObject*)
{
    accept();
}

void TF_PesquisaGlobal2::B_CancelaClick(QObject*)
{
    reject();
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    kobri::ui::WaitCursor hourglass;
    m_fields.applyTo(*Query);
    Query->open();
    Query->first();
}

void TF_PesquisaGlobal2::DBGrid1DblClick(QObject*)
{
    B_OK->click();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(kobri::ui::DataGrid* grid, int column)
{
    kobri::ui::WaitCursor hourglass;
    Query->setSql(StatementMarkers::orderedBy(Query->sql(), grid->fieldName(column)));
    Query->open();
}

void TF_PesquisaGlobal2::FormShow(QObject*)
{
    if (Panel1->isVisible())
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::keyPressEvent(QKeyEvent* event)
{
    // Esc cancels only through the list's menu; elsewhere the window ignores it
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        kobri::ui::Form::keyPressEvent(event);
}
