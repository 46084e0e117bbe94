/*
 * Builds a word-search filter and splices it into a statement that follows the marker convention.
 * filterLine writes the WHERE line with the quoted column wrapped in Upper or Lower. caseValue
 * converts the typed text the same way, so both sides compare in one letter case. withFilter puts
 * the marker and that line where the old filter section was. singleRowFound tells whether an
 * opened query holds exactly one row.
 */
#include "forms/SearchFilter.h"

#include "db/Query.h"
#include "forms/StatementMarkers.h"

namespace kobri::forms {

namespace {
qsizetype lastLineWith(const QStringList& lines, const QString& marker)
{
    // found starts at 0, so a list without the marker gives the same index as a marker on the
    // first line, and withFilter then inserts at the top.
    qsizetype found = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(marker))
            found = i;
    }
    return found;
}
} // namespace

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
    // Example: WHERE marker at 2 and ORDER BY marker at 4; remove(2, 2) drops the old marker and
    // the filter at 3, and the inserts give the marker at 2, the new line at 3 and the ORDER BY
    // marker at 4. When ORDER BY is not after WHERE, nothing is removed and the old lines shift
    // down by two.
    if (orderBy > where)
        result.remove(where, orderBy - where);
    result.insert(where, StatementMarkers::Where);
    result.insert(where + 1, line);
    return result;
}

bool SearchFilter::singleRowFound(db::Query& query)
{
    if (query.isEmpty())
        return false;
    query.first();
    return query.recordCount() == 1;
}

} // namespace kobri::forms
