#pragma once

#include "loads/LoadChartSeries.h"
#include "loads/LoadCharts.h"

#include <QWidget>
#include <array>

class QAbstractItemModel;
class QChartView;
class QLabel;
class QPushButton;

namespace kobri::loads {

/**
 * @brief The consultation's charts in a window of their own, not modal, over the loads a grid shows now.
 *
 * The rows are those of the grid's view model (its sort proxy, or any chain of proxies over the grid's model),
 * in the order and number the view shows them, so a filter in the view hides its loads from the charts too. The
 * charts are drawn again whenever those rows change (a new result, a closed one, a filter, an edit). Without rows
 * the window says "Nenhum romaneio para exibir." and draws nothing. Each chart is saved as PNG or PDF from its
 * own button.
 */
class LoadChartWindow : public QWidget {
    Q_OBJECT
public:
    /// @param shownRows the model the grid's view shows; the window stops following it when it is destroyed.
    explicit LoadChartWindow(QAbstractItemModel* shownRows, QWidget* parent = nullptr);

    /// What the charts show now.
    const LoadChartSeries& series() const { return m_series; }

private:
    void createChart(LoadCharts::Kind kind, const QString& name);
    void followRows();
    /// Reads the rows shown and draws the charts again.
    void redraw();
    void save(LoadCharts::Kind kind);

    QAbstractItemModel* m_rows;
    LoadChartSeries m_series;
    QLabel* m_empty;
    std::array<QWidget*, std::size(LoadCharts::All)> m_panels{};
    std::array<QChartView*, std::size(LoadCharts::All)> m_views{};
};

} // namespace kobri::loads
