#pragma once

#include <QString>
#include <QStringList>

namespace kobri::forms
{

/// @brief The marker convention of statements that are re-filtered or re-ordered at run time: one line holds
/// the WHERE marker comment, a later one the ORDER BY marker; the lines between them are the filter, the lines
/// after the second the ordering.
class StatementMarkers
{
public:
    static constexpr QLatin1String Where{"/* Clausula WHERE */"};
    static constexpr QLatin1String OrderBy{"/* Clausula ORDER BY */"};

    /// A column name as a quoted identifier, inner double quotes doubled.
    static QString quoted(const QString& name);

    /**
     * The statement ordered by one column: everything from the last ORDER BY marker on is replaced by the
     * marker and "ORDER BY" the quoted column. Without a marker (one on the first line does not count) a
     * WHERE marker is appended first.
     */
    static QStringList orderedBy(const QStringList& lines, const QString& fieldName);
};

} // namespace kobri::forms
