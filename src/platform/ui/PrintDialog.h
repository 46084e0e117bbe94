#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace kobri::ui {

/**
 * @brief Asks where to print with the system's print dialog, set up on @p printer. Besides the installed
 * printers the dialog offers printing to a PDF file, so that printing works on a computer without printers.
 * @returns whether the user confirmed; the printer then holds the choice.
 */
bool printDialog(QPrinter& printer, QWidget* parent);

/// Replaces the answering of print dialogs (tests): the answerer sets up the printer and confirms or cancels.
/// An empty function restores the system's dialog.
using PrintDialogAnswerer = std::function<bool(QPrinter& printer)>;
void setPrintDialogAnswerer(PrintDialogAnswerer answerer);

/// The PDF file a printer writes into when the user chose to print to a file; empty for a real printer.
QString pdfFileOf(const QPrinter& printer);

} // namespace kobri::ui
