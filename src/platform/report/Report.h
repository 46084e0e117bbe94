#pragma once

#include "report/PageModel.h"
#include "report/Pipeline.h"

#include <QObject>
#include <functional>

namespace kobri::report
{

/// Where a report goes when printed.
enum class OutputDevice {
    Screen,  ///< the modal preview, from which the user may print
    Printer, ///< the default printer
    PdfFile  ///< the file named by Report::setPdfFileName
};

/**
 * @brief A banded report: its definition, the pipeline of its records and its output device.
 *
 * print() runs beforePrint, lays out every record of the pipeline measured at the resolution of the
 * device, then shows, prints or writes the pages.
 */
class Report : public QObject
{
    Q_OBJECT
public:
    explicit Report(QObject* parent = nullptr) : QObject(parent) {}

    ReportDefinition& definition() { return m_definition; }
    const ReportDefinition& definition() const { return m_definition; }
    /// The item of that name in any band. @throws ReportError when there is none.
    ReportItem& item(const QString& name) { return m_definition.item(name); }

    /// The records to print; the pipeline is not owned and must outlive the report's printing.
    void setPipeline(Pipeline* pipeline) { m_pipeline = pipeline; }

    OutputDevice device() const { return m_device; }
    void setDevice(OutputDevice device) { m_device = device; }
    void setPdfFileName(const QString& fileName) { m_pdfFileName = fileName; }

    /// Runs before each layout pass (a screen fills header labels here).
    std::function<void(Report&)> beforePrint;

    /// Prints to the chosen device. @throws ReportError (no printer, unwritable file, unknown field) and
    /// the pipeline's errors.
    void print();

    /// Runs beforePrint and lays out the records as measured at @p dpi.
    PageModel layOut(int dpi);

private:
    ReportDefinition m_definition;
    Pipeline* m_pipeline = nullptr;
    OutputDevice m_device = OutputDevice::Screen;
    QString m_pdfFileName;
};

} // namespace kobri::report
