#pragma once

#include "report/PageModel.h"

#include <QPrinter>
#include <functional>
#include <memory>

namespace kobri::report
{

/// Makes the printer that reports print on. Tests install one that writes a PDF file instead.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

/// Replaces how printers are made; an empty function restores the system's default printer.
void setPrinterFactory(PrinterFactory factory);

/**
 * @brief The default printer (default bin), set up for the page: its paper, the whole sheet as drawing
 * area, no duplex, the document name as job name. @throws ReportError when no printer is installed.
 */
std::unique_ptr<QPrinter> openPrinter(const PageSetup& page);

/// Prints every page of the model. @throws ReportError when the printer cannot start the job.
void printPages(const PageModel& model, QPrinter& printer);

} // namespace kobri::report
