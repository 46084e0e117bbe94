/*
 * Renders a page model into a PDF kept in memory, then saves the bytes through saveFile, turning
 * its Error into a ReportError.
 */
#include "report/PdfOutput.h"

#include "core/FileSave.h"
#include "report/PageRenderer.h"
#include "report/ReportError.h"

#include <QBuffer>
#include <QPdfWriter>

namespace kobri::report
{

void writePdf(const PageModel& model, const QString& fileName, int resolution)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(resolution);
        writer.setPageLayout(paperLayout(model.page));
        writer.setTitle(model.page.documentName);
        writer.setCreator(QStringLiteral("Kobri"));
        // A failing painter throws here, before anything is saved.
        PageRenderer(model).paintAll(writer,
                                     QStringLiteral("Não foi possível gerar o PDF do arquivo '%1'.").arg(fileName));
    }
    try {
        saveFile(fileName, pdf.data());
    } catch (const Error& e) {
        throw ReportError(e.message());
    }
}

} // namespace kobri::report
