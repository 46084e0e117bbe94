#include "report/PrinterOutput.h"

#include "report/PageRenderer.h"
#include "report/PdfOutput.h"
#include "report/ReportError.h"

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

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw ReportError(QStringLiteral("Nenhuma impressora instalada."));
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

void setPrinterFactory(PrinterFactory f)
{
    factory() = std::move(f);
}

std::unique_ptr<QPrinter> openPrinter(const PageSetup& page)
{
    std::unique_ptr<QPrinter> printer = factory() ? factory()() : defaultPrinter();
    printer->setFullPage(true);
    printer->setPageLayout(paperLayout(page));
    printer->setDuplex(QPrinter::DuplexNone);
    printer->setDocName(page.documentName);
    return printer;
}

void printPages(const PageModel& model, QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writePdf(model, printer.outputFileName(), printer.resolution()); // a printer to a file: saved whole as well
        return;
    }
    const QString failure = QStringLiteral("Não foi possível imprimir em '%1'.").arg(printer.printerName());
    PageRenderer(model).paintAll(printer, failure);
}

} // namespace kobri::report
