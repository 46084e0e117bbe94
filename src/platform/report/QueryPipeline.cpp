/*
 * Adapts a database query to the pipeline, reading fields by record position.
 */
#include "report/QueryPipeline.h"

#include "db/Query.h"

namespace kobri::report
{

void QueryPipeline::open()
{
    if (!m_query.isActive())
        m_query.open();
}

int QueryPipeline::recordCount() const
{
    // A query that is still closed counts as having no records.
    return m_query.isActive() ? m_query.recordCount() : 0;
}

int QueryPipeline::fieldIndex(const QString& name) const
{
    return m_query.fieldIndex(name);
}

QString QueryPipeline::text(int record, int field) const
{
    return m_query.fieldAt(record, field).asString();
}

} // namespace kobri::report
