/*
 * Quotes identifiers and rewrites the ordering section of marker-delimited statements, so a query
 * can be re-ordered by one column.
 */
#include "forms/StatementMarkers.h"

namespace kobri::forms
{

QString StatementMarkers::quoted(const QString& name)
{
    QString inner = name;
    // Example: a"b becomes "a""b".
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QStringList StatementMarkers::orderedBy(const QStringList& lines, const QString& fieldName)
{
    qsizetype marker = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].contains(OrderBy))
            marker = i;
    }
    QStringList result = marker > 0 ? lines.mid(0, marker) : lines;
    if (marker == 0)
        result.append(Where);
    result.append(OrderBy);
    result.append(QStringLiteral("ORDER BY ") + quoted(fieldName));
    return result;
}

} // namespace kobri::forms
