#include "forms/SearchFilter.h"

#include "db/Query.h"
#include "forms/StatementMarkers.h"

namespace kobri::forms {

namespace {
qsizetype lastLineWith(const QStringList& lines, const QString& marker)
{
    qsizetype found = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(marker))
            found = i;
    }
    return found;
}
} // namespace


Predicate SearchFilter::predicado(const QString& operador, const QString& valor)
{
    const QString v = valor.trimmed();
    const QString like = QStringLiteral("LIKE :") + ParamName;
    if (operador == QLatin1String("Contendo"))
        return {like, u'%' + v + u'%'};
    if (operador == QLatin1String("Iniciado"))
        return {like, v + u'%'};
    if (operador == QLatin1String("Finalizado"))
        return {like, u'%' + v};
    return {operador + QStringLiteral(" :") + ParamName, v};
}

QString SearchFilter::filterLine(const QString& column, LetterCase mode, const QString& comparison)
{
    const QString quoted = StatementMarkers::quoted(column);
    QString expression = quoted;
    if (mode == LetterCase::Upper)
        expression = QStringLiteral("Upper(") + quoted + u')';
    else if (mode == LetterCase::Lower)
        expression = QStringLiteral("Lower(") + quoted + u')';
    return QStringLiteral("WHERE ") + expression + u' ' + comparison;
}

QString SearchFilter::caseValue(const QString& typed, LetterCase mode)
{
    switch (mode) {
    case LetterCase::Upper:
        return typed.toUpper();
    case LetterCase::Lower:
        return typed.toLower();
    case LetterCase::Identical:
        break;
    }
    return typed;
}

QStringList SearchFilter::withFilter(const QStringList& lines, const QString& line)
{
    const qsizetype where = lastLineWith(lines, StatementMarkers::Where);
    const qsizetype orderBy = lastLineWith(lines, StatementMarkers::OrderBy);
    QStringList result = lines;
    if (orderBy > where)
        result.remove(where, orderBy - where);
    result.insert(where, StatementMarkers::Where);
    result.insert(where + 1, line);
    return result;
}

void SearchFilter::apply(db::Query& query, const QString& column, const QString& operador, const QString& typed,
                         LetterCase mode)
{
    const Predicate predicate = predicado(operador, caseValue(typed, mode));
    query.setSql(withFilter(query.sql(), filterLine(column, mode, predicate.comparison)));
    query.setText(ParamName, predicate.value);
}

bool SearchFilter::singleRowFound(db::Query& query)
{
    if (query.isEmpty())
        return false;
    query.first();
    return query.recordCount() == 1;
}

} // namespace kobri::forms
