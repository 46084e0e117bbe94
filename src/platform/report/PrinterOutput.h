#pragma once

#include "report/PageModel.h"

#include <QPrinter>
#include <functional>
#include <memory>

class QWidget;

namespace kobri::report
{

/// Makes the printer that reports print on. Tests install one that writes a PDF file instead.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

/// Replaces how printers are made; an empty function restores the system's default printer.
void setPrinterFactory(PrinterFactory factory);

/**
 * @brief The default printer (default bin), set up for the page: its paper, the whole sheet as drawing
 * area, no duplex, the document name as job name. On a computer without printers the user chooses in the print
 * dialog (choosePrinter), where printing to a PDF file needs none. @returns null when the user cancels.
 */
std::unique_ptr<QPrinter> openPrinter(const PageSetup& page, QWidget* parent);

/// The printer, or PDF file, the user chooses in the print dialog, set up for the page as openPrinter's.
/// @returns null when the user cancels.
std::unique_ptr<QPrinter> choosePrinter(const PageSetup& page, QWidget* parent);

/// Prints every page of the model; a printer to a PDF file saves it whole or not at all.
/// @throws ReportError when the printer cannot start the job or the file cannot be written.
void printPages(const PageModel& model, QPrinter& printer);

} // namespace kobri::report
