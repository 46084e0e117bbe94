/*
 * Implements the current search dialog on LocalizaSearchDialog. The search controls sit in one
 * row, with the case radios stacked beside them. Open can add an initial ORDER BY on OrderField
 * and prepares the combos without the ROWID entry. The grid hides ROWID columns after each open of
 * the query. A Localizar search lists the filtered rows, then hands off to acceptSingleMatch.
 */
#include "forms/TF_PesquisaGlobal5.h"

#include "db/Query.h"
#include "ui/Application.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/WaitCursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int SearchPanelHeight = 54;
// Names are compared after upper-casing, so "rowid" and "RowId" match too.
constexpr QLatin1String RowId("ROWID");

// Returns the last matching index, or -1 when no entry is ROWID.
int lastRowIdEntry(const QComboBox* list)
{
    int found = -1;
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).toUpper() == RowId)
            found = i;
    }
    return found;
}
} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : LocalizaSearchDialog(parent, QStringLiteral("F_PesquisaGlobal5"))
{
    resize(540, 438);
    DBGrid1 = createDBGrid1();
    layOutSearchPanel();
    layOut(DBGrid1);

    // Hooked to the query, so ROWID columns are hidden again after each open, not only the first.
    Query->afterOpen = [this](kobri::db::Query& dataset) { QueryAfterOpen(dataset); };
    using kobri::ui::bind;
    bind(DBGrid1, &kobri::ui::DataGrid::doubleClicked, this, [this] { DBGrid1DblClick(DBGrid1); });
    bind(DBGrid1, &kobri::ui::DataGrid::titleClicked, this, [this](int column) { DBGrid1TitleClick(DBGrid1, column); });
}

void TF_PesquisaGlobal5::layOutSearchPanel()
{
    Panel1->setFixedHeight(SearchPanelHeight);
    auto* cases = new QVBoxLayout;
    cases->setSpacing(0);
    for (QRadioButton* button : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        cases->addWidget(button);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(8, 2, 8, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search})
        row->addWidget(w, 0, Qt::AlignVCenter);
    row->addLayout(cases);
    row->addStretch();
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    QStringList ordering;
    // A blank OrderField adds no ordering. Example: " NOME " gives ORDER BY "NOME".
    if (!OrderField.trimmed().isEmpty())
        ordering.append(QStringLiteral("ORDER BY \"") + OrderField.trimmed() + u'"');
    openWrapped(SQL, ordering);
    showSearch(Style == pgWordSearch);
    if (Style == pgWordSearch)
        prepareSearch(DefaultField, DefaultOperator);
    return runForResult(ResultField);
}

void TF_PesquisaGlobal5::prepareSearch(int DefaultField, int DefaultOperator)
{
    m_fields.listColumns(*Query);
    // The index is found before selecting, so DefaultField counts over the full list, ROWID
    // included. Example: ROWID, NOME, CPF with DefaultField 2 selects NOME, and removing ROWID
    // leaves NOME selected at index 0.
    const int rowId = lastRowIdEntry(ComboBox1);
    ComboBox1->setCurrentIndex(DefaultField - 1);
    if (rowId >= 0)
        ComboBox1->removeItem(rowId);
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    {
        // The block ends the hourglass's lifetime before acceptSingleMatch runs.
        kobri::ui::WaitCursor hourglass;
        list([this](kobri::db::Query& next) { applyFilter(next); });
    }
    acceptSingleMatch();
}

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject*)
{
    B_OK->click();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(kobri::ui::DataGrid* grid, int column)
{
    orderByTitle(grid->fieldName(column));
}

void TF_PesquisaGlobal5::FormShow(QObject*)
{
    // With Tag 1 the text gets focus and is selected, so typing replaces the previous search.
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen(kobri::db::Query&)
{
    // Every grid column named ROWID is hidden, not just the first.
    for (int i = 0; i < DBGrid1->columns().size(); ++i) {
        if (DBGrid1->fieldName(i).toUpper() == RowId)
            DBGrid1->setColumnHidden(i, true);
    }
}

QWidget* TF_PesquisaGlobal5::listControl() const
{
    return DBGrid1;
}
