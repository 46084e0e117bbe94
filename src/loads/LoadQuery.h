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
     * @brief The consultation's search: closes the result, checks the period with ValidarPeriodo (which warns
     * and focuses the editor at fault, when given) and opens the result only for a valid period.
     * @returns false when the period was refused; the result stays closed. @throws db::DbError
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
