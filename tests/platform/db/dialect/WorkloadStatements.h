#pragma once

#include <QString>
#include <vector>

namespace kobri::db::dialect::test
{

struct WorkloadStatement {
    const char* name;
    QString sql;
};

/// Every statement the library sends to the database, named after the routine or screen that sends it.
const std::vector<WorkloadStatement>& workloadStatements();

} // namespace kobri::db::dialect::test
