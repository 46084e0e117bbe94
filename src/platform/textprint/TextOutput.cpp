/*
 * Routes a finished document to one output by the target's kind: the system printer, an ESC/P
 * stream, a PDF, or a text or JSON dump. Each file-like output is built in memory by its writer
 * and saved whole through writeBytes. print() diverts a printer that ui::pdfFileOf maps to a file
 * to PdfWriter. Otherwise it sizes each printer page to the form and paints the pages with
 * PageRenderer, reporting progress after each one.
 */
#include "textprint/TextOutput.h"

#include "core/FileSave.h"
#include "textprint/DumpWriter.h"
#include "textprint/EscPWriter.h"
#include "textprint/PageRenderer.h"
#include "textprint/PdfWriter.h"
#include "textprint/TextPrintError.h"
#include "ui/PrintDialog.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace kobri::textprint
{

namespace
{

/// Saves a whole file (FileSave), its errors as the print kit's.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    try {
        saveFile(path, bytes);
    } catch (const Error& e) {
        // Converting the error keeps TextPrintError as the one type callers of this kit catch.
        throw TextPrintError(e.message());
    }
}

/// A port's device must exist: writing to it never creates a file.
QString portDevice(const QString& port)
{
    const QString device = TextOutput::devicePath(port);
    // A name devicePath leaves unchanged is a plain path and may be created; only a mapped port,
    // such as LPT1 to /dev/lp0, must already exist.
    if (device != port && !QFileInfo::exists(device))
        throw TextPrintError(QStringLiteral("A porta %1 não existe neste computador (%2).").arg(port, device));
    return device;
}

QPageSize pageSizeOf(const PageRenderer& renderer)
{
    // PageRenderer units are converted to points, and ExactMatch keeps the custom form size from
    // being snapped to a nearby standard size.
    return QPageSize(renderer.pageSize() * PageRenderer::kPointsPerUnit, QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

/// Paints every page on a printer whose pages have been set to the form's page size.
void paintPages(const TextDocument& document, const PageRenderer& renderer, QPrinter& printer, QPainter& painter,
                const ProgressFn& progress)
{
    // The painter then works in renderer units: printer dots per inch over units per inch maps the
    // renderer's coordinates onto the device.
    const double scale = printer.resolution() / PageRenderer::kUnitsPerInch;
    painter.scale(scale, scale);
    const int total = int(document.pages.size());
    for (int i = 0; i < total; ++i) {
        // The printer already has its first page once painting begins, so a new page is asked for
        // only between forms.
        if (i > 0)
            printer.newPage();
        renderer.paint(painter, document.pages[size_t(i)]);
        if (progress)
            progress(i + 1, total);
    }
}

void printOnSystemPrinter(const TextDocument& document, const QString& printerName, const ProgressFn& progress)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    // A copies value of zero or less still prints once.
    printer.setCopyCount(std::max(1, document.settings.copies));
    printer.setDocName(document.settings.title);
    TextOutput::print(document, printer, progress);
}

} // namespace

OutputTarget OutputTarget::fromPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return {OutputKind::Pdf, path};
    if (suffix == QLatin1String("prn"))
        return {OutputKind::EscP, path};
    if (suffix == QLatin1String("txt"))
        return {OutputKind::Text, path};
    if (suffix == QLatin1String("json"))
        return {OutputKind::Json, path};
    throw TextPrintError(QStringLiteral("Extensão de arquivo não suportada!"));
}

QString TextOutput::devicePath(const QString& port)
{
    static const QRegularExpression portName(QStringLiteral("^(LPT|COM)([1-9])$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Example: " com3 " trims to COM3, index 2, giving /dev/ttyS2; LPT0 or COM10 fail the pattern
    // and are returned unchanged as paths.
    const QRegularExpressionMatch match = portName.match(port.trimmed());
    if (!match.hasMatch())
        return port;
    const int index = match.captured(2).toInt() - 1;
    const bool parallel = match.captured(1).compare(QLatin1String("LPT"), Qt::CaseInsensitive) == 0;
    return (parallel ? QStringLiteral("/dev/lp%1") : QStringLiteral("/dev/ttyS%1")).arg(index);
}

void TextOutput::write(const TextDocument& document, const OutputTarget& target, const ProgressFn& progress)
{
    switch (target.kind) {
    case OutputKind::Printer:
        printOnSystemPrinter(document, target.path, progress);
        break;
    case OutputKind::EscP:
        writeBytes(portDevice(target.path), EscPWriter::write(document, progress));
        break;
    case OutputKind::Pdf:
        writeBytes(target.path, PdfWriter::write(document, progress));
        break;
    case OutputKind::Text:
        writeBytes(target.path, DumpWriter::text(document, progress));
        break;
    case OutputKind::Json:
        writeBytes(target.path, DumpWriter::json(document, progress));
        break;
    }
}

void TextOutput::print(const TextDocument& document, QPrinter& printer, const ProgressFn& progress)
{
    // Such a printer gets its pages from PdfWriter, as the save button's PDF does, not from the
    // painter.
    if (const QString file = ui::pdfFileOf(printer); !file.isEmpty()) {
        writeBytes(file, PdfWriter::write(document, progress)); // a printer to a file: saved whole as well
        return;
    }
    const PageRenderer renderer(document);
    // Full-page mode with zero margins makes painter coordinates start at the paper's corner, so
    // the renderer's own placement is used unchanged.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(pageSizeOf(renderer), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&printer))
        throw TextPrintError(
            QStringLiteral("Não foi possível iniciar a impressão em \"%1\".").arg(printer.printerName()));
    paintPages(document, renderer, printer, painter, progress);
    painter.end();
}

} // namespace kobri::textprint
