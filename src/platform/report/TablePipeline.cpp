/*
 * Finds a column by name, ignoring case: the first match wins, and -1 means none.
 */
#include "report/TablePipeline.h"

namespace kobri::report
{

int TablePipeline::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace kobri::report
