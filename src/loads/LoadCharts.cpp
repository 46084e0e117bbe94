#include "loads/LoadCharts.h"

#include "grid/DisplayFormat.h"
#include "loads/LoadChartSeries.h"
#include "loads/LoadQuery.h"
#include "ui/Application.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <functional>

namespace kobri::loads {

namespace {

// Constants only, nothing to construct when the library loads.
constexpr QStringView FreightCaption = u"Valor Frete ou Custo Veículo";
constexpr QStringView PaidCaption = u"Frete Pago";
constexpr QStringView CostCaption = u"Custo Frete R$/Ton";
constexpr QRgb FreightColour = 0xff1f77b4;
constexpr QRgb PaidColour = 0xff2ca02c;
constexpr QRgb CostColour = 0xffd62728;
/// Longer carrier names are cut in the axis (the tooltip has them whole), so that the load count stays in sight.
constexpr qsizetype CarrierNameShown = 30;

QLocale brazil()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

QString amount(double value)
{
    static const grid::DisplayFormat format(LoadQuery::amountFormat(), grid::NumberSeparators::fromLocale(brazil()));
    return QStringLiteral("R$ ") + format.formatNumber(value);
}

QString cost(const std::optional<double>& value)
{
    static const grid::DisplayFormat format(LoadQuery::costFormat(), grid::NumberSeparators::fromLocale(brazil()));
    return value ? format.formatNumber(*value) : QStringLiteral("sem peso");
}

QString weight(double kilograms)
{
    static const grid::DisplayFormat format(LoadQuery::amountFormat(), grid::NumberSeparators::fromLocale(brazil()));
    return format.formatNumber(kilograms) + QStringLiteral(" kg");
}

QString loadCount(int loads)
{
    return loads == 1 ? QStringLiteral("1 romaneio") : QStringLiteral("%1 romaneios").arg(brazil().toString(loads));
}

/// One figure of a tooltip: its caption and its value.
QString figure(QStringView caption, const QString& value)
{
    return QStringLiteral("%1: %2").arg(caption, value);
}

/// What a tooltip says of a group: its label, the figure pointed at, and the sums it comes from.
QString groupTip(const LoadGroup& group, const QString& pointed)
{
    const LoadTotals& t = group.totals;
    return QStringLiteral("%1\n%2\n%3\n%4\n%5\n%6")
        .arg(group.label, pointed, figure(FreightCaption, amount(t.freight)), figure(PaidCaption, amount(t.paid)),
             figure(u"Peso Carga", weight(t.weight)), loadCount(t.loads));
}

std::unique_ptr<QChart> newChart(const QString& title)
{
    auto chart = std::make_unique<QChart>();
    chart->setTitle(title);
    QFont font = chart->titleFont();
    font.setPointSize(12);
    font.setBold(true);
    chart->setTitleFont(font);
    chart->setLocalizeNumbers(true);
    chart->setLocale(brazil());
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

/// A value axis from 0 with round steps, its labels in whole numbers.
QValueAxis* valueAxis(const QString& title, double largest)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setRange(0, std::max(largest, 1.0));
    axis->applyNiceNumbers();
    return axis;
}

QBarCategoryAxis* categoryAxis(const QStringList& categories)
{
    auto* axis = new QBarCategoryAxis;
    axis->append(categories);
    return axis;
}

void attach(QChart& chart, QAbstractSeries* series, std::initializer_list<QAbstractAxis*> axes)
{
    chart.addSeries(series);
    for (QAbstractAxis* axis : axes)
        series->attachAxis(axis);
}

/// Bars across are drawn from the bottom up: what is to stand on top comes last.
template <class T> std::vector<T> reversed(const std::vector<T>& items)
{
    return {items.rbegin(), items.rend()};
}

/// Shows a tooltip text while the pointer is on a bar, none once it left.
void tipOnBars(QChart* chart, QAbstractBarSeries* series, std::function<QString(int index, QBarSet* set)> tip)
{
    ui::bind(series, &QAbstractBarSeries::hovered, chart,
             [chart, tip](bool on, int index, QBarSet* set) { chart->setToolTip(on ? tip(index, set) : QString()); });
}

std::unique_ptr<QChart> monthlyChart(const std::vector<LoadGroup>& months)
{
    auto chart = newChart(LoadCharts::title(LoadCharts::Monthly));
    QStringList labels;
    auto* freight = new QBarSet(FreightCaption.toString());
    freight->setColor(QColor(FreightColour));
    auto* paid = new QBarSet(PaidCaption.toString());
    paid->setColor(QColor(PaidColour));
    auto* costs = new QLineSeries;
    costs->setName(CostCaption.toString());
    costs->setPen(QPen(QColor(CostColour), 3));
    costs->setPointsVisible(true);
    double largestAmount = 0, largestCost = 0;
    for (size_t i = 0; i < months.size(); ++i) {
        const LoadTotals& t = months[i].totals;
        labels << months[i].label;
        *freight << t.freight;
        *paid << t.paid;
        largestAmount = std::max({largestAmount, t.freight, t.paid});
        if (const auto perTon = t.costPerTon()) {
            costs->append(double(i), *perTon);
            largestCost = std::max(largestCost, *perTon);
        }
    }
    auto* bars = new QBarSeries;
    bars->append(freight);
    bars->append(paid);

    QBarCategoryAxis* monthAxis = categoryAxis(labels);
    QValueAxis* amountAxis = valueAxis(QStringLiteral("R$"), largestAmount);
    QValueAxis* costAxis = valueAxis(QStringLiteral("R$/t"), largestCost);
    chart->addAxis(monthAxis, Qt::AlignBottom);
    chart->addAxis(amountAxis, Qt::AlignLeft);
    chart->addAxis(costAxis, Qt::AlignRight);
    attach(*chart, bars, {monthAxis, amountAxis});
    attach(*chart, costs, {monthAxis, costAxis});

    tipOnBars(chart.get(), bars, [months, freight](int index, QBarSet* set) {
        const LoadTotals& t = months[size_t(index)].totals;
        return groupTip(months[size_t(index)], set == freight ? figure(FreightCaption, amount(t.freight))
                                                              : figure(PaidCaption, amount(t.paid)));
    });
    QChart* shown = chart.get();
    ui::bind(costs, &QLineSeries::hovered, shown, [shown, months](const QPointF& point, bool on) {
        const size_t index = size_t(std::clamp<qsizetype>(qRound(point.x()), 0, qsizetype(months.size()) - 1));
        const LoadGroup& month = months[index];
        shown->setToolTip(on ? groupTip(month, figure(CostCaption, cost(month.totals.costPerTon()))) : QString());
    });
    return chart;
}

std::unique_ptr<QChart> carrierChart(const std::vector<LoadGroup>& carriers)
{
    auto chart = newChart(LoadCharts::title(LoadCharts::Carriers));
    chart->legend()->hide();
    std::vector<LoadGroup> bottomUp = reversed(carriers); // the largest carrier on top
    QStringList labels;
    auto* costs = new QBarSet(CostCaption.toString());
    costs->setColor(QColor(FreightColour));
    double largest = 0;
    for (const LoadGroup& carrier : bottomUp) {
        const QString name = carrier.label.size() > CarrierNameShown
                                 ? carrier.label.left(CarrierNameShown - 1) + QStringLiteral("…")
                                 : carrier.label;
        labels << QStringLiteral("%1 (%2)").arg(name, loadCount(carrier.totals.loads));
        const double perTon = carrier.totals.costPerTon().value_or(0);
        *costs << perTon;
        largest = std::max(largest, perTon);
    }
    auto* bars = new QHorizontalBarSeries;
    bars->append(costs);
    QBarCategoryAxis* carrierAxis = categoryAxis(labels);
    QValueAxis* costAxis = valueAxis(CostCaption.toString(), largest);
    chart->addAxis(carrierAxis, Qt::AlignLeft);
    chart->addAxis(costAxis, Qt::AlignBottom);
    attach(*chart, bars, {carrierAxis, costAxis});
    tipOnBars(chart.get(), bars, [bottomUp](int index, QBarSet*) {
        const LoadGroup& carrier = bottomUp[size_t(index)];
        return groupTip(carrier, figure(CostCaption, cost(carrier.totals.costPerTon())));
    });
    return chart;
}

std::unique_ptr<QChart> occupancyChart(const std::vector<OccupancyBand>& bands, int allLoads)
{
    auto chart = newChart(LoadCharts::title(LoadCharts::Occupancy));
    chart->legend()->hide();
    // As bars across, so that the bands' names fit, the first band on top; the count of loads in each name.
    std::vector<OccupancyBand> bottomUp = reversed(bands);
    QStringList labels;
    auto* loads = new QBarSet(QStringLiteral("Romaneios"));
    loads->setColor(QColor(FreightColour));
    int largest = 0;
    for (const OccupancyBand& band : bottomUp) {
        labels << QStringLiteral("%1 (%2)").arg(band.label, brazil().toString(band.loads));
        *loads << band.loads;
        largest = std::max(largest, band.loads);
    }
    auto* bars = new QHorizontalBarSeries;
    bars->append(loads);
    QBarCategoryAxis* bandAxis = categoryAxis(labels);
    bandAxis->setTitleText(QStringLiteral("%Ocupação"));
    QValueAxis* countAxis = valueAxis(QStringLiteral("Romaneios"), largest * 1.1);
    chart->addAxis(bandAxis, Qt::AlignLeft);
    chart->addAxis(countAxis, Qt::AlignBottom);
    attach(*chart, bars, {bandAxis, countAxis});
    tipOnBars(chart.get(), bars, [bottomUp, allLoads](int index, QBarSet*) {
        const OccupancyBand& band = bottomUp[size_t(index)];
        const double share = allLoads > 0 ? 100.0 * band.loads / allLoads : 0;
        return QStringLiteral("%1: %2 (%3% do total)")
            .arg(band.label, loadCount(band.loads), brazil().toString(share, 'f', 1));
    });
    return chart;
}

} // namespace

std::unique_ptr<QChart> LoadCharts::make(Kind kind, const LoadChartSeries& series)
{
    switch (kind) {
    case Monthly:
        return monthlyChart(series.months);
    case Carriers:
        return carrierChart(series.carriers);
    case Occupancy:
        return occupancyChart(series.occupancy, series.loads);
    }
    return {};
}

QString LoadCharts::title(Kind kind)
{
    switch (kind) {
    case Monthly:
        return QStringLiteral("Frete por mês");
    case Carriers:
        return QStringLiteral("Custo do frete por tonelada, por transportadora");
    case Occupancy:
        return QStringLiteral("Ocupação dos veículos");
    }
    return {};
}

} // namespace kobri::loads
