#pragma once

#include <QSize>
#include <QString>
#include <memory>

class QChart;

namespace kobri::loads {

struct LoadChartSeries;

/**
 * @brief The consultation's three charts drawn with Qt Charts from their series: Portuguese titles, Brazilian
 * numbers on the axes, and in the tooltip of a bar or point its exact figure, written as the grid writes it.
 *
 * - Monthly: freight due and freight paid per month as bars, the freight cost per ton as a line on a second axis;
 * - Carriers: the freight cost per ton of the largest carriers, the number of loads in each label; the names
 *   shortened to the room the chart's width leaves them (the code and the count stay whole), again as it is sized;
 * - Occupancy: the number of loads per occupancy band.
 */
class LoadCharts {
public:
    enum Kind { Monthly, Carriers, Occupancy };
    static constexpr Kind All[] = {Monthly, Carriers, Occupancy};

    static std::unique_ptr<QChart> make(Kind kind, const LoadChartSeries& series);
    /**
     * The size below which the labels of a chart's bars across no longer fit, a line each (empty for the other
     * charts). Measured on a chart just made, before it is laid out, while the carriers' names are at their
     * shortest.
     */
    static QSize minimumSize(const QChart& chart);
    /// The chart's title, also the name offered when it is saved.
    static QString title(Kind kind);
};

} // namespace kobri::loads
