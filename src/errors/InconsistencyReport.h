#pragma once

#include "report/ReportDefinition.h"

#include <QStringList>

namespace kobri::errors {

/// The accounting inconsistency report: A4 portrait, header and footer on every page, a detail band per
/// inconsistency that stretches with its full description. The header labels pplbEmpresa and pplbPeriodo
/// are filled before printing.
report::ReportDefinition inconsistencyReport();

/// The fields its detail band prints.
QStringList inconsistencyColumns();

} // namespace kobri::errors
