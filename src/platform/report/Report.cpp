/*
 * Lays out the definition against the pipeline and sends the pages to the chosen output.
 */
#include "report/Report.h"

#include "report/FontMeasurer.h"
#include "report/PdfOutput.h"
#include "report/PreviewDialog.h"
#include "report/PrinterOutput.h"
#include "report/ReportError.h"
#include "report/ReportLayout.h"

#include <QWidget>

namespace kobri::report
{

PageModel Report::layOut(int dpi)
{
    // beforePrint runs before the pipeline check, so it may still set the pipeline.
    if (beforePrint)
        beforePrint(*this);
    if (!m_pipeline)
        throw ReportError(QStringLiteral("O relatório não tem fonte de dados."));
    const FontMeasurer measurer(dpi);
    return ReportLayout(m_definition, measurer).run(*m_pipeline, QDate::currentDate());
}

void Report::print()
{
    switch (m_device) {
    case OutputDevice::Screen:
        // Screen and PDF are measured at the PDF resolution, so lines break the same in the
        // preview and in the saved file.
        PreviewDialog(layOut(kPdfResolution), qobject_cast<QWidget*>(parent())).run();
        break;
    case OutputDevice::Printer:
        // Layout waits for the printer, so text is measured at its resolution; a cancelled choice
        // prints nothing.
        if (const std::unique_ptr<QPrinter> printer = openPrinter(m_definition.page, qobject_cast<QWidget*>(parent())))
            printPages(layOut(printer->resolution()), *printer);
        break;
    case OutputDevice::PdfFile:
        // Checked before layout, so a missing name fails without touching the pipeline.
        if (m_pdfFileName.isEmpty())
            throw ReportError(QStringLiteral("O nome do arquivo PDF do relatório não foi informado."));
        writePdf(layOut(kPdfResolution), m_pdfFileName);
        break;
    }
}

} // namespace kobri::report
