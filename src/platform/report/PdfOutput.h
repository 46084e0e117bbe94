#pragma once

#include "report/PageModel.h"

namespace kobri::report
{

/// Resolution at which reports bound for a PDF file (and the preview) are measured and drawn.
constexpr int kPdfResolution = 1200;

/**
 * @brief Writes every page of the model, laid out at @p resolution, to a PDF file, saved whole or not at all
 * (FileSave). @throws ReportError when the file cannot be written.
 */
void writePdf(const PageModel& model, const QString& fileName, int resolution = kPdfResolution);

} // namespace kobri::report
