/*
 * Ties the shared search dialog to the search controls held in m_fields. The constructor copies
 * their pointers into public members and connects the search menu item and the search text's key
 * handler. applyFilter builds a filter line from the chosen column, letter case and operator
 * (through Predicado) and binds its value under SearchFilter::ParamName. openWrapped and
 * orderByTitle rebuild the listing's statement through list(), and runForResult reads one column
 * of the accepted row.
 */
#include "forms/WordSearchDialog.h"

#include "db/Query.h"
#include "forms/StatementMarkers.h"
#include "ui/Application.h"
#include "ui/controls/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace kobri::forms {

WordSearchDialog::WordSearchDialog(QWidget* parent, const Design& design, const SearchFields::Operators& operators)
    : SearchDialog(parent, design), m_fields(this, operators)
{
    // The public pointers alias controls owned by m_fields, which is fully constructed before this
    // body runs.
    ComboBox1 = m_fields.ComboBox1;
    ComboBox2 = m_fields.ComboBox2;
    Word_Search = m_fields.Word_Search;
    RadioMaiuscula = m_fields.RadioMaiuscula;
    RadioMinuscula = m_fields.RadioMinuscula;
    RadioIdentico = m_fields.RadioIdentico;
    Localizar1 = panelSearchItem();

    kobri::ui::bind(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(Localizar1); });
    kobri::ui::bindKeyDown(Word_Search, [this](QKeyEvent* key) { return Word_SearchKeyDown(Word_Search, key); });
}

Predicate WordSearchDialog::Predicado(const QString& operador, const QString& valor) const
{
    const QString v = valor.trimmed();
    // Every comparison binds its value to the one parameter named SearchFilter::ParamName.
    const QString like = QStringLiteral("LIKE :") + SearchFilter::ParamName;
    // For the value "ab": "Contendo" binds "%ab%", "Iniciado" binds "ab%" and "Finalizado" binds
    // "%ab", each with the same LIKE comparison.
    if (operador == QLatin1String("Contendo"))
        return {like, u'%' + v + u'%'};
    if (operador == QLatin1String("Iniciado"))
        return {like, v + u'%'};
    if (operador == QLatin1String("Finalizado"))
        return {like, u'%' + v};
    // Any other operator text, such as "<=", is put verbatim before the parameter, giving "<= :"
    // plus ParamName, and the trimmed value is bound without wildcards.
    return {operador + QStringLiteral(" :") + SearchFilter::ParamName, v};
}

void WordSearchDialog::openWrapped(const QString& SQL, const QStringList& ordering)
{
    list([&](kobri::db::Query& next) {
        // The caller's statement becomes a subquery so the WHERE and ORDER BY markers and the
        // ordering can follow it whatever clauses it has itself.
        next.setSql(QStringList{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), StatementMarkers::Where,
                                StatementMarkers::OrderBy} +
                    ordering);
    });
}

void WordSearchDialog::applyFilter(kobri::db::Query& next) const
{
    const LetterCase mode = m_fields.letterCase();
    // The letter-case conversion is applied to the raw text first; Predicado then trims it and
    // adds any wildcards.
    const Predicate comparison =
        Predicado(ComboBox2->currentText(), SearchFilter::caseValue(Word_Search->text(), mode));
    const QString line = SearchFilter::filterLine(ComboBox1->currentText(), mode, comparison.comparison);
    next.setSql(SearchFilter::withFilter(next.sql(), line));
    // The wildcards live in the bound value, so the filter line holds only the column, case
    // handling and comparison.
    next.setText(SearchFilter::ParamName, comparison.value);
}

void WordSearchDialog::orderByTitle(const QString& fieldName)
{
    // The wait cursor stays for the whole re-listing, until the guard leaves scope.
    kobri::ui::WaitCursor hourglass;
    list([&](kobri::db::Query& next) { next.setSql(StatementMarkers::orderedBy(next.sql(), fieldName)); });
}

QVariant WordSearchDialog::runForResult(int ResultField)
{
    QVariant value;
    // ResultField counts from 1 while field() takes a 0-based index, so ResultField 2 reads field
    // 1. A rejected dialog or an inactive or empty query leaves value null.
    if (exec() == QDialog::Accepted && Query->isActive() && !Query->isEmpty())
        value = Query->field(ResultField - 1).asVariant();
    // The query is closed on every path, accepted or not.
    Query->close();
    return value;
}

void WordSearchDialog::Localizar1Click(QObject*)
{
    searchFromPanel();
}

bool WordSearchDialog::Word_SearchKeyDown(QObject*, QKeyEvent* key)
{
    // Keys other than Down and Page Down return false so they are handled as usual.
    if (key->key() != Qt::Key_Down && key->key() != Qt::Key_PageDown)
        return false;
    QWidget* rows = listControl();
    // A hidden or disabled list cannot take the focus, so the key is left to the search text.
    if (!rows->isVisible() || !rows->isEnabled())
        return false;
    rows->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace kobri::forms
