#pragma once

#include "db/Query.h"

namespace kobri::loads
{

/// The company list Q_Empresa of the consultation's company selector (key CODIGO_EMPRESA, list RAZAO_SOCIAL).
class CompanyListQuery
{
public:
    CompanyListQuery();

    db::Query& query() { return m_query; }

    /// Closes and reopens the list. @throws db::DbError
    void reopen();

private:
    db::Query m_query;
};

} // namespace kobri::loads
