/*
 * Builds the multi-select search dialog around a banded grid whose eleven columns are bound by
 * position, and runs it through Open. Open infers the active-flag column and lists the unfiltered
 * statement. It then checks the statement's shape, binds the grid to its columns in prepareList
 * and runs the dialog modally. FormShow then runs the first search with only "Ativos" checked.
 * Every search rebuilds the wrapped statement from parametrosPesquisa, the search controls and the
 * situation boxes. An error raised while the dialog is being shown is kept in m_showingError and
 * rethrown after exec, so Open ends it like its own failures: parameters reset, query closed, no
 * list.
 */
#include "forms/TF_PesquisaGlobal5Report.h"

#include "core/Error.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/StatementWatch.h"
#include "forms/FormLook.h"
#include "forms/StatementMarkers.h"
#include "grid/BandedTableView.h"
#include "grid/GridControl.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/controls/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

using kobri::forms::SearchFilter;
using kobri::forms::StatementMarkers;

namespace {
// Grid layout by position: column 0 is the tick box, columns 1 to 9 hold data, and column 10 is
// the hidden active flag.
constexpr int GridColumns = 11;
constexpr int TickColumn = 0;
constexpr int ActiveColumn = 10;
constexpr int LastDataColumn = 9;
constexpr QLatin1String Sel("SEL");
// Background of selected cells, drawn with white text.
const QColor SelectedBackground(10, 36, 106);

QWidget* panel(QWidget* parent, const QString& name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

// Data columns are named from index + 1; for example, index 1 gives "cxGrid1DBTableView1Column2".
QString gridColumnName(int index)
{
    if (index == TickColumn)
        return QStringLiteral("grdColunSelecionado");
    if (index == ActiveColumn)
        return QStringLiteral("grdAtivo");
    return QStringLiteral("cxGrid1DBTableView1Column") + QString::number(index + 1);
}

// The tick column has no caption, shows a check box and is 41 wide; the first data column is at
// least 50 wide.
kobri::grid::GridColumn gridColumn(int index, const QString& fieldName)
{
    kobri::grid::GridColumn column;
    column.name = gridColumnName(index);
    column.fieldName = fieldName;
    column.caption = index == TickColumn ? QString() : fieldName;
    column.checkBox = index == TickColumn;
    if (index == TickColumn)
        column.width = 41;
    if (index == 1)
        column.minWidth = 50;
    return column;
}
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : LocalizaSearchDialog(parent, QStringLiteral("F_PesquisaGlobal5Report"))
{
    resize(526, 380);
    buildPanels();
    cxGrid1 = new kobri::grid::GridControl(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1Level1 = cxGrid1->addLevel(QStringLiteral("cxGrid1Level1"));
    // A placeholder view with unnamed fields and no data column shown, so cxGrid1DBTableView1 and
    // listControl have a view before the first Open.
    rebuildGrid(QStringList(GridColumns, QString()), 0, false);
    // The tick-button panel is added after the grid in the dialog's layout.
    layOut(cxGrid1)->addWidget(pnlMultiplasSelecao);

    using kobri::ui::bind;
    bind(chkAtivos, &QCheckBox::clicked, this, [this] { chkAtivosClick(chkAtivos); });
    bind(chkInativos, &QCheckBox::clicked, this, [this] { chkInativosClick(chkInativos); });
    bind(b_SelecionarTodos, &QToolButton::clicked, this, [this] { b_SelecionarTodosClick(b_SelecionarTodos); });
    bind(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { b_DesmarcarTodosClick(b_DesmarcarTodos); });
    bind(b_InverterSelecao, &QToolButton::clicked, this, [this] { b_InverterSelecaoClick(b_InverterSelecao); });
    // Runs last, after every control and binding exists.
    FormCreate(this);
}

void TF_PesquisaGlobal5Report::FormCreate(QObject*)
{
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::buildPanels()
{
    // Panel1 holds the search rows (Panel4) on the left and the letter-case radios (Panel3) on the
    // right; Panel4 stacks the search row (Panel5) over the active/inactive row.
    Panel1->setFixedHeight(57);
    Panel3 = panel(Panel1, QStringLiteral("Panel3"));
    Panel3->setFixedWidth(87);
    auto* cases = new QVBoxLayout(Panel3);
    cases->setContentsMargins(2, 2, 2, 2);
    cases->setSpacing(0);
    for (QRadioButton* button : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        cases->addWidget(button);
    Panel4 = panel(Panel1, QStringLiteral("Panel4"));
    Panel5 = panel(Panel4, QStringLiteral("Panel5"));
    Panel5->setFixedHeight(35);
    auto* search = new QHBoxLayout(Panel5);
    search->setContentsMargins(8, 4, 4, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search})
        search->addWidget(w);
    search->addStretch();
    pnlAtivo = panel(Panel4, QStringLiteral("pnlAtivo"));
    pnlAtivo->setFixedHeight(22);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    // "Ativos" starts checked; FormShow sets both boxes again at every showing.
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto* situations = new QHBoxLayout(pnlAtivo);
    situations->setContentsMargins(8, 0, 4, 0);
    situations->addWidget(chkAtivos);
    situations->addWidget(chkInativos);
    situations->addStretch();
    auto* rows = new QVBoxLayout(Panel4);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(Panel5);
    rows->addWidget(pnlAtivo);
    rows->addStretch();
    auto* columns = new QHBoxLayout(Panel1);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(Panel4, 1);
    columns->addWidget(Panel3);

    pnlMultiplasSelecao = panel(this, QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(25);
    b_SelecionarTodos = tickButton(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"),
                                   QStyle::SP_DialogApplyButton);
    b_DesmarcarTodos = tickButton(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"),
                                  QStyle::SP_DialogCancelButton);
    b_InverterSelecao =
        tickButton(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"), QStyle::SP_BrowserReload);
    auto* ticks = new QHBoxLayout(pnlMultiplasSelecao);
    ticks->setContentsMargins(2, 0, 2, 0);
    ticks->setSpacing(0);
    for (QToolButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        ticks->addWidget(b);
    ticks->addStretch();
}

QToolButton* TF_PesquisaGlobal5Report::tickButton(const QString& name, const QString& hint,
                                                  QStyle::StandardPixmap glyph)
{
    auto* button = new QToolButton(pnlMultiplasSelecao);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(style()->standardIcon(glyph));
    button->setFixedSize(28, 25);
    return button;
}

void TF_PesquisaGlobal5Report::LimpaParametros()
{
    // A default-constructed TParametrosPesquisa carries the reset values from its member
    // initializers.
    parametrosPesquisa = TParametrosPesquisa();
}

QStringList TF_PesquisaGlobal5Report::wrappedStatement() const
{
    // The caller's statement becomes subquery T, so filters and orderings refer to its result
    // column names; the two marker lines are where filter and ordering lines go.
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
            StatementMarkers::Where, StatementMarkers::OrderBy};
}

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    list([this](kobri::db::Query& next) { next.setSql(wrappedStatement()); });
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> keys;
    try {
        // The select, unselect and invert buttons only make sense when rows have ticks.
        pnlMultiplasSelecao->setVisible(multiSelect());
        QString& active = parametrosPesquisa.nomeCampoAtivo;
        // The test is a substring match on the upper-cased statement text.
        if (active.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(QStringLiteral("ATIVO")))
            active = QStringLiteral("ATIVO");
        // The panel's visibility later decides whether searches filter by the flag and whether
        // inactive rows are drawn in red.
        pnlAtivo->setVisible(!active.isEmpty());
        // The listing must come first: checkShape and prepareList read the result columns of the
        // opened query.
        MontaConsulta();
        checkShape();
        showSearch(true);
        prepareList();
        // Cleared before exec, because showingFailed may set it while FormShow's first search runs
        // inside exec.
        m_showingError = nullptr;
        const int result = exec();
        if (m_showingError)
            std::rethrow_exception(std::exchange(m_showingError, nullptr));
        if (result == QDialog::Accepted) {
            keys.emplace();
            // Keys are read before the reset, because keyColumn and multiSelect read
            // parametrosPesquisa.
            readKeys(*keys);
            LimpaParametros();
        }
        Query->close();
    } catch (const std::exception&) {
        LimpaParametros();
        Query->close();
    }
    return keys;
}

int TF_PesquisaGlobal5Report::firstDataColumn() const
{
    // In multi-select mode, result column 0 is SEL, so the data columns start at 1.
    return multiSelect() ? 1 : 0;
}

int TF_PesquisaGlobal5Report::keyColumn() const
{
    // For example, ResultField 1 gives column 1 with SEL and column 0 without it.
    return firstDataColumn() + parametrosPesquisa.ResultField.toInt() - 1;
}

// The grid binds the statement's columns by position: the tick box (SEL, in multi-select mode only), nine data
// columns and the active flag; the key is read from the data columns.
void TF_PesquisaGlobal5Report::checkShape() const
{
    const int columns = Query->fieldCount();
    // The count excludes SEL. For example, a multi-select statement of SEL plus 10 columns passes,
    // and one with 11 data columns is refused.
    if (columns - firstDataColumn() >= GridColumns)
        throw kobri::Error(QStringLiteral("A consulta tem colunas demais para a lista."));
    // The SEL name is compared without regard to letter case.
    if (multiSelect() && (columns == 0 || Query->columns().front().name.toUpper() != Sel))
        throw kobri::Error(QStringLiteral("Na seleção múltipla a primeira coluna da consulta deve ser SEL."));
    // ResultField 0 or a number above the data columns is refused here, before any key is read.
    if (keyColumn() < firstDataColumn() || keyColumn() >= columns)
        throw kobri::Error(QStringLiteral("A coluna de resultado %1 não está entre as colunas da consulta.")
                               .arg(parametrosPesquisa.ResultField.toInt()));
}

// Fills the column list and binds the grid's columns by position to the statement's columns.
void TF_PesquisaGlobal5Report::prepareList()
{
    // Compared with upper-cased column names, so this must be upper case.
    const QString active = parametrosPesquisa.nomeCampoAtivo;
    QStringList fieldOfColumn(GridColumns, QString());
    fieldOfColumn[ActiveColumn] = active;
    m_fields.listColumns(*Query);
    int activeEntry = -1;
    int selEntry = -1;
    for (int i = 0; i < ComboBox1->count(); ++i) {
        const QString name = ComboBox1->itemText(i);
        if (name.toUpper() == active)
            activeEntry = i;
        if (multiSelect() && name.toUpper() == Sel)
            selEntry = i;
        // With SEL, list entry i goes to grid column i, so SEL lands on the tick column; without
        // it, data starts at grid column 1.
        fieldOfColumn[multiSelect() ? i : i + 1] = name;
    }
    if (activeEntry >= 0)
        ComboBox1->removeItem(activeEntry);
    // The count is taken after the flag column is removed but before SEL is removed. For example,
    // SEL, A, B, C and ATIVO give 4, showing grid columns 1 to 3; A, B, C and ATIVO without SEL
    // give 3 + 1 = 4 as well.
    const int shown = ComboBox1->count() + (multiSelect() ? 0 : 1);
    rebuildGrid(fieldOfColumn, shown, ComboBox1->count() > 3);
    // SEL stays bound to the tick column but is never offered for searching.
    if (selEntry >= 0)
        ComboBox1->removeItem(selEntry);
    // Both defaults count from 1 in the lists after the flag and SEL entries are removed.
    ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField.toInt() - 1);
    ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator.toInt() - 1);
}

void TF_PesquisaGlobal5Report::rebuildGrid(const QStringList& fieldOfColumn, int shownColumns, bool fitToContents)
{
    // Each call builds a fresh view, because field bindings differ from one statement to the next.
    auto* grid = new kobri::grid::BandedTableView;
    grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    grid->setBandsVisible(false);
    for (int i = 0; i < GridColumns; ++i)
        grid->addColumn(gridColumn(i, fieldOfColumn[i]));
    grid->setColumnVisible(TickColumn, multiSelect());
    for (int i = 1; i <= LastDataColumn; ++i)
        grid->setColumnVisible(i, i < shownColumns);
    // The flag column stays bound while hidden, so the cell drawing can read its value.
    grid->setColumnVisible(ActiveColumn, false);
    grid->setDataSource(DataSource1);
    QHeaderView* titles = grid->tableView()->horizontalHeader();
    grid->setFooterVisible(false);
    if (fitToContents) {
        grid->tableView()->resizeColumnsToContents();
    } else {
        titles->setSectionResizeMode(QHeaderView::Stretch);
        titles->setSectionResizeMode(TickColumn, QHeaderView::Fixed);
    }
    // Set after the resize modes, so the tick column keeps its width in both layouts.
    grid->setColumnWidth(TickColumn, 41);
    grid->setCustomDrawCell(
        [this, grid](kobri::grid::CellDrawArgs& cell) { cxGrid1DBTableView1CustomDrawCell(grid, cell); });
    kobri::ui::bind(grid, &kobri::grid::BandedTableView::doubleClicked, this,
                    [this] { cxGrid1DBTableView1DblClick(cxGrid1DBTableView1); });
    cxGrid1Level1->setGridView(grid);
    // Stored last, so listControl and the handlers use the view now shown.
    cxGrid1DBTableView1 = grid;
}

QString TF_PesquisaGlobal5Report::activeFilterLine() const
{
    const QString& active = parametrosPesquisa.nomeCampoAtivo;
    // Only one box checked gives a condition, for example " AND ATIVO = 1 " for "Ativos" alone.
    // Both boxes checked give no condition, so every row is listed; neither checked never reaches
    // here, because B_LocalizaClick refuses it first.
    if (chkAtivos->isChecked() && !chkInativos->isChecked())
        return QStringLiteral(" AND ") + active + QStringLiteral(" = 1 ");
    if (chkInativos->isChecked() && !chkAtivos->isChecked())
        return QStringLiteral(" AND ") + active + QStringLiteral(" = 0 ");
    return QString();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*)
{
    // The panel is visible only when the statement has a flag column.
    const bool situations = !pnlAtivo->isHidden();
    if (situations && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        kobri::ui::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                              kobri::ui::MsgKind::Information, kobri::ui::mbOK);
        return;
    }
    {
        // Scoped to the listing alone, so the normal cursor is back before the single-match step.
        kobri::ui::WaitCursor hourglass;
        list([&](kobri::db::Query& next) {
            // The statement is rebuilt from scratch, so the filter is the current one only and any
            // ticks are dropped.
            next.setSql(wrappedStatement());
            applyFilter(next);
            if (situations)
                next.addLine(activeFilterLine());
        });
    }
    // A single match found while the dialog is being shown does not end it: it always opens.
    if (m_showing)
        SearchFilter::singleRowFound(*Query);
    else
        acceptSingleMatch();
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject*)
{
    // Any change of situation searches again with the current filter.
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject*)
{
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::setTicks(const std::function<qint64(qint64)>& tick)
{
    // With no rows or no SEL column, nothing changes.
    if (!Query->isActive() || Query->isEmpty())
        return;
    const int sel = Query->fieldIndex(Sel);
    if (sel < 0)
        return;
    // Every row is rewritten, so the current row is saved and restored to leave the user's place
    // unchanged.
    const kobri::db::Query::Bookmark current = Query->bookmark();
    for (int row : cxGrid1DBTableView1->rowOrder())
        Query->setCell(row, sel, qlonglong(tick(Query->fieldAt(row, sel).asInteger())));
    Query->gotoBookmark(current);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*)
{
    setTicks([](qint64) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*)
{
    setTicks([](qint64) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*)
{
    setTicks([](qint64 ticked) { return ticked == 0 ? 1 : 0; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject*)
{
    // Double-clicking an empty list neither accepts nor ticks.
    if (!Query->isActive() || Query->isEmpty())
        return;
    if (multiSelect())
        Query->setFieldValue(Sel, qlonglong(1));
    B_OK->click();
}

void TF_PesquisaGlobal5Report::readKeys(QStringList& keys) const
{
    const int key = keyColumn();
    if (!multiSelect()) {
        // An empty list has no current row: its key reads as null, that is an empty text
        keys.append(Query->field(key).asString());
        return;
    }
    // With exactly one row, that row is the answer whether ticked or not. With no rows, the loop
    // adds nothing and the list is empty.
    Query->first();
    if (Query->recordCount() == 1) {
        keys.append(Query->field(key).asString());
        return;
    }
    const int sel = Query->fieldIndex(Sel);
    for (int row = 0; row < Query->recordCount(); ++row) {
        // Only a tick of exactly 1 counts; rows are taken in query order, not grid order.
        if (Query->fieldAt(row, sel).asInteger() == 1)
            keys.append(Query->fieldAt(row, key).asString());
    }
}

void TF_PesquisaGlobal5Report::FormShow(QObject*)
{
    m_showing = true;
    // Resets the flag even when a search throws, so later searches accept single matches again.
    const auto shown = qScopeGuard([this] { m_showing = false; });
    Word_Search->setFocus();
    Word_Search->selectAll();
    try {
        // "Ativos" first: unchecking "Inativos" while "Ativos" is off would ask the user to choose a situation.
        setSituation(chkAtivos, true, &TF_PesquisaGlobal5Report::chkAtivosClick);
        setSituation(chkInativos, false, &TF_PesquisaGlobal5Report::chkInativosClick);
        // Each changed box has already searched, so the first showing may list up to three times.
        B_LocalizaClick(B_Localiza);
    } catch (const kobri::db::StatementCancelled&) {
        // The user stopped the first search: the dialog opens on the whole list, and says so.
    }
}

// A change made here runs the box's click handler, a search, as the user's click would; its errors are the
// showing's.
void TF_PesquisaGlobal5Report::setSituation(QCheckBox* box, bool checked,
                                            void (TF_PesquisaGlobal5Report::*click)(QObject*))
{
    // An unchanged box triggers no click and no search.
    if (box->isChecked() == checked)
        return;
    box->setChecked(checked);
    (this->*click)(box);
}

void TF_PesquisaGlobal5Report::showingFailed(std::exception_ptr error)
{
    // Open ends with no list and no message. The modal loop has not started yet: it ends as soon as it runs.
    m_showingError = error;
    QMetaObject::invokeMethod(
        this, [this] { reject(); }, Qt::QueuedConnection);
}

QWidget* TF_PesquisaGlobal5Report::listControl() const
{
    return cxGrid1DBTableView1->tableView();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(kobri::grid::BandedTableView* Sender,
                                                                 kobri::grid::CellDrawArgs& cell)
{
    if (cell.selected) {
        cell.textColor = Qt::white;
        cell.background = SelectedBackground;
        return;
    }
    // A flag that is anything but exactly "1" (for example "0" or empty) counts as inactive.
    const bool inactive = !pnlAtivo->isHidden() && Sender->displayText(cell.row, ActiveColumn) != u'1';
    cell.textColor = inactive ? Qt::red : Qt::black;
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject*)
{
    if (result() != QDialog::Accepted)
        LimpaParametros();
}

// Every way of closing the dialog (OK, Cancela, Esc, the window's close button) ends here with its modal result.
void TF_PesquisaGlobal5Report::done(int result)
{
    // Set first, because FormCloseQuery decides the reset from result().
    setResult(result);
    FormCloseQuery(this);
    LocalizaSearchDialog::done(result);
}
