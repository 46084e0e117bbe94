/*
 * Forwards the job calls to the TextJob it holds and, on close, renders the finished document: to
 * the modal preview when the job's settings ask for one, otherwise straight to the output while a
 * progress window is shown.
 */
#include "textprint/TextPrinter.h"

#include "textprint/ProgressWindow.h"
#include "textprint/TextPreviewDialog.h"
#include "textprint/TextPrintError.h"

#include <QApplication>

namespace kobri::textprint {

TextPrinter::TextPrinter(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("RDprint1"));
}

OutputTarget TextPrinter::output() const
{
    // An output chosen with setOutput() wins over the settings; otherwise usePrintManager picks
    // the system printer, whose target carries no name, or the ESC/P stream to the configured
    // port.
    if (m_output)
        return *m_output;
    if (m_settings.usePrintManager)
        return {OutputKind::Printer, QString()};
    return {OutputKind::EscP, m_settings.port};
}

void TextPrinter::open()
{
    m_job.open(m_settings);
}

void TextPrinter::newPage()
{
    m_job.newPage();
}

bool TextPrinter::print(int line, int column, const QString& text, ItemFont font)
{
    return m_job.print(line, column, text, font);
}

bool TextPrinter::printRight(int line, int column, const QString& text, ItemFont font)
{
    return m_job.printRight(line, column, text, font);
}

void TextPrinter::close()
{
    // Checked before closing, so closing an unopened job raises this error instead of rendering
    // the last job's pages.
    if (!m_job.isOpen())
        throw TextPrintError(QStringLiteral("O trabalho de impressão não foi aberto."));
    m_job.close();
    const TextDocument& document = m_job.document();
    // The document's own copy of the settings decides, so changes made through settings() after
    // open() do not affect this job.
    if (document.settings.preview) {
        TextPreviewDialog::run(document, output(), QApplication::activeWindow());
        return;
    }
    ProgressWindow progress(document.settings.title, document.settings.showProgress);
    TextOutput::write(document, output(), progress.callback());
}

void TextPrinter::abandon()
{
    // Unlike close(), no open-job check is made here and nothing is rendered.
    m_job.close();
}

} // namespace kobri::textprint
