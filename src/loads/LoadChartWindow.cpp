/*
 * Builds a non-modal window of three charts over the loads a grid's view shows, and keeps them in
 * step with that view. The constructor lays out one panel per chart kind (a chart view and its
 * save button), connects to the view model's change signals, then draws once. Each redraw follows
 * the proxy chain down to the grid model to find the open dataset and its rows, recomputes
 * m_series and swaps a new chart into every view. Saving writes the stored m_series, so a file
 * matches what the window last drew.
 */
#include "loads/LoadChartWindow.h"

#include "db/Query.h"
#include "grid/GridModel.h"
#include "loads/LoadChartFile.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <QAbstractProxyModel>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <numeric>

namespace kobri::loads {

namespace {

/// The loads a view shows: the dataset under the view's chain of proxies, and its rows in the view's order.
struct ShownLoads {
    const db::Query* dataset = nullptr;
    std::vector<int> rows;
};

// Starts from the view's rows 0..n-1 and maps them through each proxy in turn down to the base
// model, so they keep the view's order: a sorted view showing source rows 4 and 1 gives {4, 1}.
// Rows a proxy maps to an invalid index become -1 and are dropped below. When the base model is
// not a GridModel, dataset stays null and redraw shows no loads.
ShownLoads shownLoads(const QAbstractItemModel* model)
{
    ShownLoads shown;
    shown.rows.resize(size_t(model ? model->rowCount() : 0));
    std::iota(shown.rows.begin(), shown.rows.end(), 0);
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model)) {
        for (int& row : shown.rows)
            row = proxy->mapToSource(proxy->index(row, 0)).row();
        model = proxy->sourceModel();
    }
    std::erase(shown.rows, -1);
    if (const auto* grid = qobject_cast<const grid::GridModel*>(model))
        shown.dataset = grid->openDataset();
    return shown;
}

// Indexed by LoadCharts::Kind, so the order must follow the enum; each name ends the object names
// of its chart view and save button.
const char* const ChartNames[] = {"Mensal", "Transportadoras", "Ocupacao"};

/// Below this a chart is no longer read; the charts of bars across need more, for their labels.
constexpr QSize SmallestChart(300, 200);

} // namespace

LoadChartWindow::LoadChartWindow(QAbstractItemModel* shownRows, QWidget* parent)
    : QWidget(parent, Qt::Window), m_rows(shownRows)
{
    setObjectName(QStringLiteral("F_GraficoCargas"));
    setWindowTitle(QStringLiteral("Gráfico da Consulta Cargas Expedidas"));
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1200, 900);

    // The charts keep the size their labels need: a window smaller than that scrolls them.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* charts = new QWidget(scroll);
    auto* layout = new QGridLayout(charts);
    m_empty = new QLabel(QStringLiteral("Nenhum romaneio para exibir."), charts);
    m_empty->setObjectName(QStringLiteral("Lbl_SemRomaneios"));
    m_empty->setAlignment(Qt::AlignCenter);
    // The message spans both columns of row 0; redraw shows either it or the three panels, never
    // both.
    layout->addWidget(m_empty, 0, 0, 1, 2);
    for (LoadCharts::Kind kind : LoadCharts::All)
        createChart(kind, QLatin1String(ChartNames[kind]));
    // The monthly chart across the top, the other two side by side below, the carriers' long names wider.
    layout->addWidget(m_panels[LoadCharts::Monthly], 1, 0, 1, 2);
    layout->addWidget(m_panels[LoadCharts::Carriers], 2, 0);
    layout->addWidget(m_panels[LoadCharts::Occupancy], 2, 1);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    scroll->setWidget(charts);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // Esc closes it, as it closes every window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    ui::bind(escape, &QShortcut::activated, this, [this] { close(); });

    // Connects first, then draws the rows shown now; with a null model there are no connections
    // and the window opens on the empty message.
    followRows();
    redraw();
}

void LoadChartWindow::createChart(LoadCharts::Kind kind, const QString& name)
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QChartView(panel);
    view->setObjectName(QStringLiteral("Chart_") + name);
    view->setRenderHint(QPainter::Antialiasing);
    auto* save = new QPushButton(QStringLiteral("Salvar gráfico..."), panel);
    save->setObjectName(QStringLiteral("B_Salvar") + name);
    save->setToolTip(QStringLiteral("Salvar o gráfico em PNG ou PDF"));
    ui::bind(save, &QPushButton::clicked, this, [this, kind] { this->save(kind); });
    layout->addWidget(view, 1);
    layout->addWidget(save, 0, Qt::AlignRight);
    m_panels[kind] = panel;
    m_views[kind] = view;
}

void LoadChartWindow::followRows()
{
    if (!m_rows)
        return;
    const auto changed = [this] { redraw(); };
    ui::bind(m_rows, &QAbstractItemModel::modelReset, this, changed);
    ui::bind(m_rows, &QAbstractItemModel::layoutChanged, this, changed);
    ui::bind(m_rows, &QAbstractItemModel::rowsInserted, this, changed);
    ui::bind(m_rows, &QAbstractItemModel::rowsRemoved, this, changed);
    ui::bind(m_rows, &QAbstractItemModel::dataChanged, this, changed);
    // m_rows is cleared before the redraw, so shownLoads gets null and the window shows the empty
    // message instead of reading the destroyed model.
    ui::bind(m_rows, &QObject::destroyed, this, [this] {
        m_rows = nullptr;
        redraw();
    });
}

void LoadChartWindow::redraw()
{
    const ShownLoads shown = shownLoads(m_rows);
    // Without a dataset the series is default-built with 0 loads, so isEmpty holds.
    m_series = shown.dataset ? LoadChartSeries::compute(*shown.dataset, shown.rows) : LoadChartSeries();
    const bool empty = m_series.isEmpty();
    m_empty->setVisible(empty);
    for (LoadCharts::Kind kind : LoadCharts::All) {
        m_panels[kind]->setVisible(!empty);
        QChart* old = m_views[kind]->chart();
        // When empty, each view still gets a blank chart, so the old one can be deleted below;
        // make's chart is released because the view takes it over in setChart.
        QChart* chart = empty ? new QChart : LoadCharts::make(kind, m_series).release();
        // Measured on the chart just made, before layout; expandedTo keeps at least 300×200, so a
        // chart asking for 520×180 gets 520×200.
        m_views[kind]->setMinimumSize(LoadCharts::minimumSize(*chart).expandedTo(SmallestChart));
        m_views[kind]->setChart(chart);
        // QChartView gives up ownership of its previous chart on setChart, so it is deleted here,
        // only after the view holds the new one.
        delete old;
    }
}

void LoadChartWindow::save(LoadCharts::Kind kind)
{
    ui::SaveFileRequest request;
    request.title = QStringLiteral("Salvar gráfico");
    request.filter = QStringLiteral("Imagem PNG (*.png)|*.PNG|Documento PDF (*.pdf)|*.PDF");
    request.defaultExtension = QStringLiteral("png");
    request.overwritePrompt = true;
    const QString path = ui::saveFileDialog(request);
    // An empty path writes nothing.
    if (!path.isEmpty())
        LoadChartFile::write(m_series, kind, path);
}

} // namespace kobri::loads
