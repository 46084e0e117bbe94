/*
 * Implements the simple search dialog on SearchDialog. The constructor builds the mode panel and
 * the grid, then binds their events. FormShow clears the text and either runs the pattern search
 * or lists the plain statement. B_PesquisaClick binds a LIKE pattern to :WordSearch through
 * list(), and title clicks toggle the ordering over the joined statement text. Open runs the
 * dialog modally, copies the accepted row's columns into m_results for GetResults, and closes
 * Query on both outcomes.
 */
#include "forms/TF_PesquisaGlobal.h"

#include "db/Query.h"
#include "db/StatementWatch.h"
#include "forms/TitleOrdering.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/WaitCursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using kobri::forms::TitleOrdering;

namespace {
constexpr int SearchPanelHeight = 62;
constexpr int ButtonWidth = 76;
// Parameter set by B_PesquisaClick, so the caller's statement must declare it whenever a search
// runs.
constexpr QLatin1String WordSearchParam("WordSearch");

// Each mode button uses an italic 8-point Times New Roman font and carries a tool tip that
// explains the mode.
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

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : SearchDialog(parent, {QStringLiteral("F_PesquisaGlobal"), QStringLiteral("ToolBar1"),
                            QStringLiteral("ToolButton1"), ButtonWidth, QStringLiteral("&Pesquisar"),
                            QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar")})
{
    resize(426, 336);
    ToolBar1 = toolBar();
    ToolButton1 = divider();
    Pesquisar2 = panelSearchItem();
    buildSearchPanel();
    DBGrid1 = createDBGrid1();
    layOut(DBGrid1);
    // Runs after the panel and grid exist, because it takes both as the targets for the menus.
    routeMenus(DBGrid1, Panel1);

    using kobri::ui::bind;
    bind(Pesquisar2, &QAction::triggered, this, [this] { Pesquisar2Click(Pesquisar2); });
    bind(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(B_Pesquisa); });
    bind(DBGrid1, &kobri::ui::DataGrid::doubleClicked, this, [this] { DBGrid1DblClick(DBGrid1); });
    bind(DBGrid1, &kobri::ui::DataGrid::titleClicked, this, [this](int column) { DBGrid1TitleClick(DBGrid1, column); });
}

void TF_PesquisaGlobal::buildSearchPanel()
{
    Panel1->setFixedHeight(SearchPanelHeight);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = modeButton(Panel1, QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"),
                              QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = modeButton(Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"),
                              QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = modeButton(Panel1, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"),
                              QStringLiteral("Considera o final do campo para executar a pesquisa"));
    // Conteúdo is the default, so searchPattern wraps the text with % on both sides.
    RadioButton1->setChecked(true);
    // The initial "%" never reaches a search, because FormShow clears the text first.
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(311);
    B_Pesquisa = createPesquisarButton();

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

QVariant TF_PesquisaGlobal::Open()
{
    const bool accepted = exec() == QDialog::Accepted;
    QVariant value;
    if (accepted) {
        // An inactive query yields no columns, so m_results ends empty.
        const int columns = Query->isActive() ? Query->fieldCount() : 0;
        const bool hasRow = Query->isActive() && !Query->isEmpty();
        // ResultField is 1-based. Example: ResultField 2 reads field index 1.
        if (hasRow)
            value = Query->field(ResultField - 1).asVariant();
        // Cleared only on acceptance, so a cancelled Open leaves the previous results. An accepted
        // empty list stores one null per column.
        m_results.clear();
        for (int i = 0; i < columns; ++i)
            m_results.append(hasRow ? Query->field(i).asVariant() : QVariant());
    }
    Query->close();
    return value;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // QList::value returns a null QVariant for an index out of range, so GetResults(0) or an index
    // past the last column gives null.
    return m_results.value(index - 1);
}

void TF_PesquisaGlobal::DBGrid1DblClick(QObject*)
{
    // A double click goes through the OK button, so it behaves exactly like accepting.
    B_OK->click();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject*)
{
    searchFromPanel();
}

void TF_PesquisaGlobal::FormShow(QObject*)
{
    // Empty text gives "%%" in Conteúdo mode and "%" in the other two.
    Word_Search->clear();
    showSearchPanel(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        B_PesquisaClick(B_Pesquisa); // the pattern of the empty text: every row
    } else {
        DBGrid1->setFocus();
        // Without word search the statement runs with no parameter setup.
        list();
    }
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    // The pattern is bound as a parameter rather than written into the statement text.
    list([this](kobri::db::Query& next) { next.setText(WordSearchParam, searchPattern()); });
}

void TF_PesquisaGlobal::search()
{
    // Goes through the button, so F3 and the button click share one path.
    B_Pesquisa->click();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(kobri::ui::DataGrid* grid, int column)
{
    OrdenaPorTitulo(grid, column);
}

void TF_PesquisaGlobal::OrdenaPorTitulo(kobri::ui::DataGrid* grid, int column)
{
    kobri::ui::WaitCursor hourglass;
    kobri::db::Query* query = grid->dataset();
    if (!query)
        return;
    // The statement lines are joined into one text, the ordering for the clicked field is toggled,
    // and the result is set below as a one-line statement.
    const QString ordered = TitleOrdering::toggled(TitleOrdering::joined(query->sql()), grid->fieldName(column));
    try {
        list([&](kobri::db::Query& next) { next.setSql({ordered}); }, OnFailure::EarlierResult);
    } catch (const kobri::db::StatementCancelled&) {
        throw; // the user stopped it: no error to report
    } catch (const std::exception&) {
        // Any other std::exception only shows the message. Exceptions of other types propagate.
        kobri::ui::messageDlg(QStringLiteral("Erro no filtro!"), kobri::ui::MsgKind::Error, kobri::ui::mbOK);
    }
}

QString TF_PesquisaGlobal::searchPattern() const
{
    // Example: "  ana " becomes "ANA". Iniciado por gives "ANA%", Finalizado por gives "%ANA", and
    // Conteúdo gives "%ANA%".
    const QString typed = Word_Search->text().toUpper().trimmed();
    if (RadioButton2->isChecked())
        return typed + u'%';
    if (RadioButton3->isChecked())
        return u'%' + typed;
    return u'%' + typed + u'%';
}

QWidget* TF_PesquisaGlobal::listControl() const
{
    return DBGrid1;
}
