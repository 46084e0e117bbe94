#include "report/PdfOutput.h"

#include "report/PageRenderer.h"

#include <QPdfWriter>

namespace kobri::report
{

void writePdf(const PageModel& model, const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(paperLayout(model.page));
    writer.setTitle(model.page.documentName);
    writer.setCreator(QStringLiteral("Kobri"));
    PageRenderer(model).paintAll(writer, QStringLiteral("Não foi possível gravar o arquivo PDF '%1'.").arg(fileName));
}

} // namespace kobri::report
