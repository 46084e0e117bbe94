#pragma once

#include <QString>
#include <QStringList>

namespace kobri::forms
{

/**
 * @brief Ordering by a clicked title in the simple search dialog: works on the whole statement text (not on
 * marker lines) and toggles between ascending and descending on repeated clicks of the same column.
 */
class TitleOrdering
{
public:
    /// The statement lines joined as one text, each line followed by a CR LF line break.
    static QString joined(const QStringList& lines);

    /**
     * The one-line statement that orders @p statement (as joined()) by @p fieldName: the text before the first
     * "where", the filter up to the first "order by" (both found case-insensitively), then " order by" the
     * quoted column, ascending unless the statement was already ordered ascending by it. A statement that ends
     * with an ordering by exactly that quoted column loses its ordering.
     */
    static QString toggled(const QString& statement, const QString& fieldName);
};

} // namespace kobri::forms
