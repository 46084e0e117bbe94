#pragma once

namespace kobri::grid::xlsxTempFiles
{

/// How many writes to the XLSX writer's temporary files could not be kept so far (memory exhausted).
int failedWrites();

} // namespace kobri::grid::xlsxTempFiles
