/*
 * Makes printers set up for a report page and sends a page model to them. A process-wide factory,
 * when set, replaces both the default printer and the print dialog. Otherwise openPrinter takes
 * the system's default printer or falls back to the dialog. printPages writes a PDF when the
 * printer targets a file and otherwise paints through PageRenderer.
 */
#include "report/PrinterOutput.h"

#include "report/PageRenderer.h"
#include "report/PdfOutput.h"
#include "report/ReportError.h"
#include "ui/PrintDialog.h"

#include <QPrinterInfo>

namespace kobri::report
{

namespace
{

PrinterFactory& factory()
{
    static PrinterFactory instance;
    return instance;
}

std::unique_ptr<QPrinter> setUp(std::unique_ptr<QPrinter> printer, const PageSetup& page)
{
    // A full page puts the origin at the paper's corner, matching the renderer's millimetres
    // measured from the paper's top left.
    printer->setFullPage(true);
    printer->setPageLayout(paperLayout(page));
    printer->setDuplex(QPrinter::DuplexNone);
    printer->setDocName(page.documentName);
    return printer;
}

} // namespace

void setPrinterFactory(PrinterFactory f)
{
    factory() = std::move(f);
}

std::unique_ptr<QPrinter> openPrinter(const PageSetup& page, QWidget* parent)
{
    if (factory())
        return setUp(factory()(), page);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // With no default printer the user chooses, and a cancel gives null.
    if (info.isNull())
        return choosePrinter(page, parent);
    return setUp(std::make_unique<QPrinter>(info, QPrinter::HighResolution), page);
}

std::unique_ptr<QPrinter> choosePrinter(const PageSetup& page, QWidget* parent)
{
    if (factory())
        return setUp(factory()(), page);
    auto printer = setUp(std::make_unique<QPrinter>(QPrinter::HighResolution), page);
    // The printer is set up before the dialog, so the dialog starts from the report's paper.
    return ui::printDialog(*printer, parent) ? std::move(printer) : nullptr;
}

void printPages(const PageModel& model, QPrinter& printer)
{
    if (const QString file = ui::pdfFileOf(printer); !file.isEmpty()) {
        // Drawn at the printer's resolution and saved whole through writePdf, instead of painting
        // page by page into the file.
        writePdf(model, file, printer.resolution()); // a printer to a file: saved whole as well
        return;
    }
    const QString failure = QStringLiteral("Não foi possível imprimir em '%1'.").arg(printer.printerName());
    PageRenderer(model).paintAll(printer, failure);
}

} // namespace kobri::report
