#pragma once

#include "report/PageModel.h"

namespace kobri::report
{

/// Resolution at which reports bound for a PDF file (and the preview) are measured and drawn.
constexpr int kPdfResolution = 1200;

/// Writes every page of the model to a PDF file. @throws ReportError when the file cannot be written.
void writePdf(const PageModel& model, const QString& fileName);

} // namespace kobri::report
