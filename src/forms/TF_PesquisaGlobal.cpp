#include "forms/TF_PesquisaGlobal.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/StatementWatch.h"
#include "forms/FormLook.h"
#include "forms/SearchMenus.h"
#include "forms/TitleOrdering.h"
#include "forms/ToolBarStrip.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/KeyRouter.h"
#include "ui/controls/WaitCursor.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int SearchPanelHeight = 62;
constexpr int DividerWidth = 8;

/// Orders the grid's query by the clicked column over the whole statement text; a statement the server
/// refuses is reported and the previous one is run again.
void OrdenaPorTitulo(kobri::ui::DataGrid* grid, int column)
{
    kobri::ui::WaitCursor hourglass;
    kobri::db::Query* query = grid->dataset();
    if (!query)
        return;
    const QStringList previous = query->sql();
    const auto params = query->paramValues();
    const QString statement = kobri::forms::TitleOrdering::joined(previous);
    query->setSql({kobri::forms::TitleOrdering::toggled(statement, grid->fieldName(column))});
    query->setParamValues(params);
    try {
        query->open();
    } catch (const kobri::db::StatementCancelled&) {
        throw; // the user stopped it: no error to report
    } catch (const std::exception&) {
        kobri::ui::messageDlg(QStringLiteral("Erro no filtro!"), kobri::ui::MsgKind::Error, kobri::ui::mbOK);
        query->setSql(previous);
        query->setParamValues(params);
        query->open();
    }
}

QRadioButton* modeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    QFont font(QStringLiteral("Times New Roman"));
    font.setItalic(true);
    font.setPointSize(8);
    button->setFont(font);
    return button;
}
} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : kobri::ui::Form(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(kobri::forms::formFont());
    resize(426, 336);

    Query = new kobri::db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = new kobri::db::DataSource(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    buildSearchPanel();
    DBGrid1 = new kobri::ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSource1);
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

void TF_PesquisaGlobal::buildToolBar()
{
    auto strip = kobri::forms::ToolBarStrip(this, QStringLiteral("ToolBar1"));
    Panel_ToolBar = strip.panel;
    Bevel_Panel = strip.bevel;
    Panel_TopToolBar = strip.topPanel;
    ToolBar1 = strip.toolBar;
    using kobri::forms::createSpeedButton;
    B_OK = createSpeedButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), 76);
    B_Cancela = createSpeedButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(), 76);
    ToolButton1 = new QWidget(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFixedWidth(DividerWidth);
    B_Tabela = createSpeedButton(ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString(), 76);
    for (QWidget* w :
         {static_cast<QWidget*>(B_OK), static_cast<QWidget*>(B_Cancela), ToolButton1, static_cast<QWidget*>(B_Tabela)})
        strip.add(w);
    B_Tabela->hide();
}

void TF_PesquisaGlobal::buildSearchPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(SearchPanelHeight);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = modeButton(Panel1, QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"),
                              QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = modeButton(Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"),
                              QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = modeButton(Panel1, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"),
                              QStringLiteral("Considera o final do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(311);
    B_Pesquisa = kobri::forms::createSpeedButton(Panel1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                                                 QString(), 81);
    B_Pesquisa->setFixedHeight(21);

    auto* modes = new QHBoxLayout;
    modes->addWidget(Label1);
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3})
        modes->addWidget(button);
    modes->addStretch();
    auto* search = new QHBoxLayout;
    search->addWidget(Word_Search);
    search->addWidget(B_Pesquisa);
    search->addStretch();
    auto* rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(8, 4, 8, 4);
    rows->addLayout(modes);
    rows->addLayout(search);
}

void TF_PesquisaGlobal::buildMenus()
{
    const kobri::forms::SearchMenus menus =
        kobri::forms::createSearchMenus(this, QStringLiteral("&Pesquisar"), "Pesquisar2", QStringLiteral("&Localizar"));
    PopupMenu1 = menus.PopupMenu1;
    Pesquisar1 = menus.Pesquisar1;
    N1 = menus.N1;
    OK1 = menus.OK1;
    Cancela1 = menus.Cancela1;
    PopupMenu2 = menus.PopupMenu2;
    Pesquisar2 = menus.panelSearch;

    m_router = new kobri::ui::KeyRouter(this);
    m_router->setContextMenu(DBGrid1, PopupMenu1);
    m_router->setContextMenu(Panel1, PopupMenu2);

    using kobri::ui::bind;
    bind(Pesquisar1, &QAction::triggered, this, [this] { Pesquisar1Click(Pesquisar1); });
    bind(OK1, &QAction::triggered, this, [this] { OK1Click(OK1); });
    bind(Cancela1, &QAction::triggered, this, [this] { Cancela1Click(Cancela1); });
    bind(Pesquisar2, &QAction::triggered, this, [this] { Pesquisar2Click(Pesquisar2); });
}

QVariant TF_PesquisaGlobal::Open()
{
    const bool accepted = exec() == QDialog::Accepted;
    QVariant value;
    if (accepted) {
        const int columns = Query->isActive() ? Query->fieldCount() : 0;
        const bool hasRow = Query->isActive() && !Query->isEmpty();
        if (hasRow)
            value = Query->field(ResultField - 1).asVariant();
        m_results.clear();
        for (int i = 0; i < columns; ++i)
            m_results.append(hasRow ? Query->field(i).asVariant() : QVariant());
    }
    Query->close();
    return value;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return m_results.value(index - 1);
}

void TF_PesquisaGlobal::B_OKClick(QObject*)
{
    accept();
}

void TF_PesquisaGlobal::B_CancelaClick(QObject*)
{
    reject();
}

void TF_PesquisaGlobal::DBGrid1DblClick(QObject*)
{
    B_OK->click();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*)
{
    B_Pesquisa->click();
}

void TF_PesquisaGlobal::OK1Click(QObject*)
{
    B_OK->click();
}

void TF_PesquisaGlobal::Cancela1Click(QObject*)
{
    B_Cancela->click();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject*)
{
    B_Pesquisa->click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::FormShow(QObject*)
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        Query->setText(QStringLiteral("WordSearch"), searchPattern());
    } else {
        Panel1->hide();
        DBGrid1->setFocus();
    }
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    Query->setText(QStringLiteral("WordSearch"), searchPattern());
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(kobri::ui::DataGrid* grid, int column)
{
    OrdenaPorTitulo(grid, column);
}

QString TF_PesquisaGlobal::searchPattern() const
{
    const QString typed = Word_Search->text().toUpper().trimmed();
    if (RadioButton2->isChecked())
        return typed + u'%';
    if (RadioButton3->isChecked())
        return u'%' + typed;
    return u'%' + typed + u'%';
}

void TF_PesquisaGlobal::keyPressEvent(QKeyEvent* event)
{
    // Esc cancels only through the grid's menu; elsewhere it does nothing
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        kobri::ui::Form::keyPressEvent(event);
}
