#pragma once

#include "textprint/TextJob.h"
#include "textprint/TextOutput.h"
#include "textprint/TextPrintSettings.h"

#include <QObject>
#include <optional>

namespace kobri::textprint {

/**
 * @brief The dot-matrix text print component a form owns (the host's RDprint1): settings, then
 * open, items at line and column, new pages, close.
 *
 * Close renders the job: with preview on, the modal TextPreviewDialog (see TextPreviewDialog::setHandler for
 * tests); with preview off, straight to the output. Unless the caller chose one with setOutput(), the output
 * is the system printer when the print manager is used, otherwise the ESC/P stream to the settings' port.
 * Items whose line or column is out of range are dropped silently (see TextJob).
 */
class TextPrinter : public QObject {
    Q_OBJECT
public:
    explicit TextPrinter(QObject* parent = nullptr);

    TextPrintSettings& settings() { return m_settings; }
    const TextPrintSettings& settings() const { return m_settings; }

    /// Sends jobs to this output instead of the one the settings imply (also the preview's print button).
    void setOutput(const OutputTarget& target) { m_output = target; }
    void clearOutput() { m_output.reset(); }
    OutputTarget output() const;

    /// Starts an empty job at page 1 with the current settings.
    void open();
    /// Following items go to the next page. @throws TextPrintError when no job is open.
    void newPage();
    /// A left-aligned item. @returns whether it was accepted. @throws TextPrintError when no job is open.
    bool print(int line, int column, const QString& text, ItemFont font = ItemFont::Default);
    /// A right-aligned item, ending just before the column (TextJob::printRight). @returns whether it was accepted.
    bool printRight(int line, int column, const QString& text, ItemFont font = ItemFont::Default);
    /// Ends the job and shows or sends it; returns when the preview is closed.
    /// @throws TextPrintError when no job is open or the output cannot be written.
    void close();
    /// Ends the job without showing or sending anything (the user stopped it).
    void abandon();

    bool isOpen() const { return m_job.isOpen(); }
    /// The pages of the current or last job.
    const TextDocument& document() const { return m_job.document(); }
    int pageCount() const { return int(m_job.document().pages.size()); }

private:
    TextPrintSettings m_settings;
    std::optional<OutputTarget> m_output;
    TextJob m_job;
};

} // namespace kobri::textprint
