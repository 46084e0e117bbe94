/*
 * Rewrites the joined statement text so that it orders by a clicked column. toggled splits the
 * text at the first "where" and the first "order by" into head, filter and old ordering. It then
 * rebuilds the statement on one line with a new ordering whose direction flips when the statement
 * was already ordered ascending by that column.
 */
#include "forms/TitleOrdering.h"

#include "forms/StatementMarkers.h"

#include <algorithm>

namespace kobri::forms
{

namespace
{
constexpr QLatin1String LineBreak("\r\n");
constexpr QLatin1String Ascending(" ASC /* ORDER ASC */");
constexpr QLatin1String Descending(" DESC /* ORDER DESC */");
constexpr qsizetype WhereSkip = 6;   // "where" and the character after it
constexpr qsizetype OrderBySkip = 9; // "order by" and the character after it

QString between(const QString& s, qsizetype from, qsizetype to)
{
    return from < to ? s.mid(from, to - from) : QString();
}
} // namespace

QString TitleOrdering::joined(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + LineBreak;
    return text;
}

QString TitleOrdering::toggled(const QString& statement, const QString& fieldName)
{
    const QString lower = statement.toLower();
    const qsizetype where = lower.indexOf(QStringLiteral("where"));
    const qsizetype orderBy = lower.indexOf(QStringLiteral("order by"));
    // The trailing CR LF that joined() adds is left out; for example, text of size 10 ends at 8.
    // Short text clamps to 0.
    const qsizetype end = std::max<qsizetype>(0, statement.size() - LineBreak.size());

    QString head = statement;
    QString filter;
    QString order;
    if (where >= 0) {
        head = statement.left(where);
        filter = between(statement, where + WhereSkip, orderBy >= 0 ? orderBy : end);
    }
    if (orderBy >= 0) {
        if (where < 0)
            head = statement.left(orderBy);
        order = between(statement, orderBy + OrderBySkip, end);
    }

    QString result = head;
    if (!filter.isEmpty())
        result += QStringLiteral(" where ") + filter.trimmed();
    const QString quoted = StatementMarkers::quoted(fieldName);
    const QString direction =
        statement.contains(QStringLiteral(" order by ") + quoted + Ascending) ? Descending : Ascending;
    if (order != quoted)
        result += QStringLiteral(" order by ") + quoted + direction;
    return result;
}

} // namespace kobri::forms
