#include "forms/WordSearchDialog.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "forms/FormLook.h"
#include "forms/SearchMenus.h"
#include "forms/StatementMarkers.h"
#include "ui/Application.h"
#include "ui/controls/KeyRouter.h"
#include "ui/controls/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobri::forms {

namespace {
constexpr int DividerWidth = 8;
} // namespace

WordSearchDialog::WordSearchDialog(QWidget* parent, const Design& design)
    : kobri::ui::Form(parent), m_fields(this, design.operators), m_strip(this, design.toolBarName)
{
    setObjectName(design.formName);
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

    buildToolBar(design);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    buildMenus(design);

    using kobri::ui::bind;
    bind(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(B_OK); });
    bind(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(B_Cancela); });
    kobri::ui::bindKeyDown(Word_Search, [this](QKeyEvent* key) { return Word_SearchKeyDown(Word_Search, key); });
}

void WordSearchDialog::buildToolBar(const Design& design)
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
}

void WordSearchDialog::buildMenus(const Design& design)
{
    const SearchMenus menus =
        createSearchMenus(this, design.searchItemCaption, "Localizar1", design.panelSearchCaption);
    PopupMenu1 = menus.PopupMenu1;
    Pesquisar1 = menus.Pesquisar1;
    N1 = menus.N1;
    OK1 = menus.OK1;
    Cancela1 = menus.Cancela1;
    PopupMenu2 = menus.PopupMenu2;
    Localizar1 = menus.panelSearch;
    m_router = new kobri::ui::KeyRouter(this);

    using kobri::ui::bind;
    bind(Pesquisar1, &QAction::triggered, this, [this] { Pesquisar1Click(Pesquisar1); });
    bind(OK1, &QAction::triggered, this, [this] { OK1Click(OK1); });
    bind(Cancela1, &QAction::triggered, this, [this] { Cancela1Click(Cancela1); });
    bind(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(Localizar1); });
}

void WordSearchDialog::addToToolBar(QWidget* item)
{
    m_strip.add(item);
}

QVBoxLayout* WordSearchDialog::layOut(QWidget* list)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(list, 1);
    return layout;
}

void WordSearchDialog::showSearchPanel(bool on)
{
    Panel1->setVisible(on);
    Pesquisar1->setEnabled(on);
}

Predicate WordSearchDialog::Predicado(const QString& operador, const QString& valor) const
{
    const QString v = valor.trimmed();
    const QString like = QStringLiteral("LIKE :") + SearchFilter::ParamName;
    if (operador == QLatin1String("Contendo"))
        return {like, u'%' + v + u'%'};
    if (operador == QLatin1String("Iniciado"))
        return {like, v + u'%'};
    if (operador == QLatin1String("Finalizado"))
        return {like, u'%' + v};
    return {operador + QStringLiteral(" :") + SearchFilter::ParamName, v};
}

void WordSearchDialog::openWrapped(const QString& SQL, const QStringList& ordering)
{
    Query->close();
    Query->setSql(QStringList{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), StatementMarkers::Where,
                              StatementMarkers::OrderBy} +
                  ordering);
    Query->open();
}

void WordSearchDialog::applyFilter()
{
    const LetterCase mode = m_fields.letterCase();
    const Predicate comparison =
        Predicado(ComboBox2->currentText(), SearchFilter::caseValue(Word_Search->text(), mode));
    const QString line = SearchFilter::filterLine(ComboBox1->currentText(), mode, comparison.comparison);
    Query->setSql(SearchFilter::withFilter(Query->sql(), line));
    Query->setText(SearchFilter::ParamName, comparison.value);
}

void WordSearchDialog::orderByTitle(const QString& fieldName)
{
    kobri::ui::WaitCursor hourglass;
    Query->setSql(StatementMarkers::orderedBy(Query->sql(), fieldName));
    Query->open();
}

QVariant WordSearchDialog::runForResult(int ResultField)
{
    QVariant value;
    if (exec() == QDialog::Accepted && Query->isActive() && !Query->isEmpty())
        value = Query->field(ResultField - 1).asVariant();
    Query->close();
    return value;
}

void WordSearchDialog::B_OKClick(QObject*)
{
    accept();
}

void WordSearchDialog::B_CancelaClick(QObject*)
{
    reject();
}

void WordSearchDialog::Pesquisar1Click(QObject*)
{
    search();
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
    search();
    if (isVisible())
        listControl()->setFocus();
}

bool WordSearchDialog::Word_SearchKeyDown(QObject*, QKeyEvent* key)
{
    if (key->key() != Qt::Key_Down && key->key() != Qt::Key_PageDown)
        return false;
    QWidget* list = listControl();
    if (!list->isVisible() || !list->isEnabled())
        return false;
    list->setFocus(Qt::OtherFocusReason);
    return true;
}

void WordSearchDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc cancels only where a menu routes it (Cancela1); elsewhere the window ignores it
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        kobri::ui::Form::keyPressEvent(event);
}

} // namespace kobri::forms
