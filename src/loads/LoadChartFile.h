#pragma once

#include "loads/LoadCharts.h"

#include <QString>

namespace kobri::loads {

/**
 * @brief The consultation's charts written to a file: a PNG picture or a one-page PDF (A4 landscape, drawn as
 * vectors), by the file's extension; saved whole or not at all (FileSave), so a failed write leaves the file that
 * had the name as it was.
 */
class LoadChartFile {
public:
    /// Whether the file's extension is one the charts can be written as (.png or .pdf, any letter case).
    static bool supports(const QString& path);

    /// One chart alone. @throws Error for another extension or a failed write.
    static void write(const LoadChartSeries& series, LoadCharts::Kind kind, const QString& path);
    /**
     * The three charts on one page under a heading: the monthly one across the top, the other two side by side
     * below; for no loads, the heading and "Nenhum romaneio para exibir.". @throws Error as write().
     */
    static void writePage(const LoadChartSeries& series, const QString& heading, const QString& path);
};

} // namespace kobri::loads
