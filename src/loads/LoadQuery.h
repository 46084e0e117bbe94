#pragma once

#include "db/Query.h"
#include "loads/LoadFilter.h"

class QWidget;

namespace kobri::loads
{

/**
 * @brief The load query Qr_Romaneio with its binding step (the filter, bound before every opening) and its
 * after-open step (display formats of the amounts, weights and costs, set by field name).
 */
class LoadQuery
{
public:
    LoadQuery();

    /// The dataset the grid shows.
    db::Query& query() { return m_query; }
    const db::Query& query() const { return m_query; }

    void setFilter(const LoadFilter& filter) { m_filter = filter; }
    const LoadFilter& filter() const { return m_filter; }

    /// Closes and runs the statement with the current filter. @throws db::DbError
    void open();
    /**
     * @brief The consultation's search: checks the period with ValidarPeriodo (which warns and focuses the editor
     * at fault, when given) and runs the statement for a valid period; the earlier rows stay until the new ones
     * have arrived, and stay for good when the search is cancelled.
     * @returns false when the period was refused; the result is closed then.
     * @throws db::DbError (the result closed); db::StatementCancelled (the result as it was)
     */
    bool search(QWidget* editorInicial = nullptr, QWidget* editorFinal = nullptr);

    static const QString& amountFormat();
    static const QString& costFormat();

private:
    void bind(db::Query& q) const;
    static void setDisplayFormats(db::Query& q);

    db::Query m_query;
    LoadFilter m_filter;
};

} // namespace kobri::loads
