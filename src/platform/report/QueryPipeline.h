#pragma once

#include "report/Pipeline.h"

namespace kobri::db
{
class Query;
}

namespace kobri::report
{

/**
 * @brief A pipeline over the fetched rows of a query, in the query's order. Values print as the
 * database layer reads them as text (dates "dd/mm/yyyy"). The query must outlive the pipeline.
 */
class QueryPipeline : public Pipeline
{
public:
    explicit QueryPipeline(db::Query& query) : m_query(query) {}

    /// Opens the query when it is closed. @throws db::DbError
    void open() override;
    int recordCount() const override;
    int fieldIndex(const QString& name) const override;
    QString text(int record, int field) const override;

private:
    db::Query& m_query;
};

} // namespace kobri::report
