/*
 * Implements the older word-search dialog on WordSearchDialog. The base supplies the column and
 * operator combos, the text box, the case radios, the filter and the wrapped query. This file lays
 * those out with its own Pesquisar button and binds the grid's events. Open wraps the statement,
 * shows or hides the search panel, fills the combos from the query's columns and runs the dialog
 * through runForResult. Searching re-lists with applyFilter, and title clicks go to orderByTitle.
 */
#include "forms/TF_PesquisaGlobal2.h"

#include "db/Query.h"
#include "ui/Application.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/WaitCursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using kobri::forms::SearchFields;

namespace {
constexpr int SearchPanelHeight = 51;
constexpr int ButtonWidth = 70;
} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : WordSearchDialog(parent,
                       {QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("ToolBar1"), QStringLiteral("ToolButton1"),
                        ButtonWidth, QStringLiteral("&Pesquisar"), PanelItemName, QStringLiteral("&Localizar")},
                       SearchFields::OperatorsContainingFirst)
{
    resize(705, 440);
    ToolBar1 = toolBar();
    ToolButton1 = divider();
    // ComboBox2 already exists here, created by the base constructor.
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);
    // In bold its operators need more room than the plain list was drawn with.
    ComboBox2->setFixedWidth(std::max(ComboBox2->width(), ComboBox2->sizeHint().width()));
    // Creates B_Pesquisa, so it must run before the binding below.
    buildSearchPanel();
    DBGrid1 = createDBGrid1();
    // The handler returns true when it took the key, and false leaves the key to the grid.
    kobri::ui::bindKeyDown(DBGrid1, [this](QKeyEvent* key) { return DBGrid1KeyDown(DBGrid1, key); });
    layOut(DBGrid1);
    routeMenus(DBGrid1, Panel1);

    using kobri::ui::bind;
    bind(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(B_Pesquisa); });
    bind(DBGrid1, &kobri::ui::DataGrid::doubleClicked, this, [this] { DBGrid1DblClick(DBGrid1); });
    bind(DBGrid1, &kobri::ui::DataGrid::titleClicked, this, [this](int column) { DBGrid1TitleClick(DBGrid1, column); });
}

void TF_PesquisaGlobal2::buildSearchPanel()
{
    Panel1->setFixedHeight(SearchPanelHeight);
    B_Pesquisa = createPesquisarButton();
    auto* search = new QHBoxLayout;
    // The widgets have different types, so the element type is given explicitly; a braced list of
    // mixed pointers cannot deduce one.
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

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // Runs before listColumns, which reads the columns of Query as openWrapped set it up.
    openWrapped(SQL);
    const bool searching = Style == pgWordSearch;
    B_Pesquisa->setVisible(searching);
    showSearchPanel(searching);
    if (searching) {
        m_fields.listColumns(*Query);
        // DefaultField and DefaultOperator are 1-based. Example: 1 selects index 0, while 0 gives
        // -1, which leaves the combo with no current item.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    return runForResult(ResultField);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    kobri::ui::WaitCursor hourglass;
    list([this](kobri::db::Query& next) { applyFilter(next); });
    // Moves to the first row of the new list without accepting it.
    Query->first();
}

void TF_PesquisaGlobal2::search()
{
    B_Pesquisa->click();
}

void TF_PesquisaGlobal2::DBGrid1DblClick(QObject*)
{
    B_OK->click();
}

bool TF_PesquisaGlobal2::DBGrid1KeyDown(QObject*, QKeyEvent* key)
{
    // Both the main Return key and the keypad Enter count. Every other key goes back to the grid.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    B_OK->click();
    return true;
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(kobri::ui::DataGrid* grid, int column)
{
    orderByTitle(grid->fieldName(column));
}

void TF_PesquisaGlobal2::FormShow(QObject*)
{
    // Focus follows whether Open showed the search panel.
    if (Panel1->isVisible())
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

QWidget* TF_PesquisaGlobal2::listControl() const
{
    return DBGrid1;
}
