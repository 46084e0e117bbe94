#pragma once

#include "textprint/Progress.h"
#include "textprint/TextDocument.h"

#include <QString>

class QPrinter;

namespace kobri::textprint
{

/// Where a closed job goes when it is not previewed, or when the preview saves it.
enum class OutputKind {
    Printer, ///< the system printer through the print manager (path: printer name, empty for the default)
    EscP,    ///< ESC/P byte stream to a port (LPTn, COMn) or a device or file path
    Pdf,
    Text, ///< plain-text dump
    Json  ///< JSON dump of the items
};

/// An output kind and the path (file, device, port or printer name) it writes to.
struct OutputTarget {
    OutputKind kind = OutputKind::Printer;
    QString path;

    /// The target for a file name by its extension, case-insensitively: .pdf, .prn (ESC/P), .txt, .json.
    /// @throws TextPrintError "Extensão de arquivo não suportada!" for any other.
    static OutputTarget fromPath(const QString& path);
};

/**
 * @brief Writes a page model to an output.
 */
class TextOutput
{
public:
    /// @throws TextPrintError when the file, device or printer cannot be written.
    static void write(const TextDocument& document, const OutputTarget& target, const ProgressFn& progress = {});

    /// Prints on a printer already set up (e.g. by a print dialog), one page of the printer per form.
    /// @throws TextPrintError when the printer cannot be started.
    static void print(const TextDocument& document, QPrinter& printer, const ProgressFn& progress = {});

    /// The device of a port name: LPT1 is /dev/lp0, COM1 is /dev/ttyS0; any other name is taken as a path.
    static QString devicePath(const QString& port);
};

} // namespace kobri::textprint
