/*
 * Holds the company list query, whose statement is set once at construction; reopen closes the
 * query before opening it, so the list is read again.
 */
#include "loads/CompanyListQuery.h"

#include "loads/LoadStatements.h"

namespace kobri::loads
{

CompanyListQuery::CompanyListQuery()
{
    m_query.setSql(LoadStatements::qEmpresa());
}

void CompanyListQuery::reopen()
{
    m_query.close();
    m_query.open();
}

} // namespace kobri::loads
