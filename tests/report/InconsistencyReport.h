#pragma once

#include "report/ReportDefinition.h"

#include <QStringList>

namespace kobri::report::test
{

/// The accounting inconsistency report as the screen prints it: A4 portrait, header, stretching detail, footer.
ReportDefinition inconsistencyReport();

/// Columns of its pipeline.
QStringList inconsistencyColumns();

} // namespace kobri::report::test
