#pragma once

#include "db/Query.h"
#include "loads/LoadFilter.h"

namespace kobri::loads
{

/**
 * @brief The load query Qr_Romaneio: a filter goes in, bound to the statement's parameters, and the rows of its
 * loads come out, with the display formats of the amounts, weights and costs set by field name.
 */
class LoadQuery
{
public:
    LoadQuery();

    /// The dataset the grid shows.
    db::Query& query() { return m_query; }
    const db::Query& query() const { return m_query; }

    /// Closes and runs the statement for @p filter. @throws db::DbError
    void open(const LoadFilter& filter);
    /**
     * @brief Runs the statement again for @p filter: the earlier rows stay until the new ones have arrived, and
     * stay for good when the search is cancelled.
     * @throws db::DbError (the result closed); db::StatementCancelled (the result as it was)
     */
    void refresh(const LoadFilter& filter);

    static const QString& amountFormat();
    static const QString& costFormat();

private:
    void bind(const LoadFilter& filter);
    void setDisplayFormats();

    db::Query m_query;
};

} // namespace kobri::loads
