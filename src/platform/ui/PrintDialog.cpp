/*
 * Wraps the system print dialog behind a replaceable answerer, so tests can set up the printer
 * without a window, and tells whether a printer writes a PDF file.
 */
#include "ui/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kobri::ui {

namespace {

PrintDialogAnswerer& answerer()
{
    static PrintDialogAnswerer instance;
    return instance;
}

} // namespace

bool printDialog(QPrinter& printer, QWidget* parent)
{
    // A set answerer replaces the dialog entirely; parent is then unused.
    if (answerer())
        return answerer()(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    return dialog.exec() == QDialog::Accepted;
}

void setPrintDialogAnswerer(PrintDialogAnswerer value)
{
    answerer() = std::move(value);
}

QString pdfFileOf(const QPrinter& printer)
{
    // Any printer not in PDF format gives empty text, even if an output file name is set.
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

} // namespace kobri::ui
