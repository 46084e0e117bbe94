#include "loads/LoadCharts.h"

#include "format/DisplayFormat.h"
#include "loads/LoadChartSeries.h"
#include "loads/LoadQuery.h"
#include "ui/Application.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QTextDocumentFragment>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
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
/// Qt Charts gives the axes of one side at most this share of the chart's width, and elides labels beyond it.
constexpr qreal AxisShare = 0.4;
/// The space around a label of an axis (Qt Charts' label padding on both sides, the text's own margin).
constexpr qreal LabelPadding = 10;

QLocale brazil()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

QString amount(double value)
{
    static const format::DisplayFormat format(LoadQuery::amountFormat(),
                                              format::NumberSeparators::fromLocale(brazil()));
    return QStringLiteral("R$ ") + format.formatNumber(value);
}

QString cost(const std::optional<double>& value)
{
    static const format::DisplayFormat format(LoadQuery::costFormat(), format::NumberSeparators::fromLocale(brazil()));
    return value ? format.formatNumber(*value) : QStringLiteral("sem peso");
}

QString weight(double kilograms)
{
    static const format::DisplayFormat format(LoadQuery::amountFormat(),
                                              format::NumberSeparators::fromLocale(brazil()));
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
    chart->setMargins(QMargins(4, 4, 4, 4)); // the room goes to the plot and the labels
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

/// The room for the labels of an axis at the left: its share of the chart's width less the axis title.
qreal leftLabelRoom(const QChart& chart, const QAbstractAxis& axis)
{
    const QMargins margins = chart.margins();
    qreal room = AxisShare * (chart.size().width() - margins.left() - margins.right()) - 2 * LabelPadding;
    if (!axis.titleText().isEmpty())
        room -= QFontMetricsF(axis.titleFont()).height() + LabelPadding;
    return room;
}

/// "code - name (loads)" in the room: the name shortened where needed, the code and the count always whole.
QString carrierLabel(const LoadGroup& carrier, const QFontMetricsF& metrics, qreal room)
{
    const QString count = QStringLiteral(" (%1)").arg(brazil().toString(carrier.totals.loads));
    const qsizetype dash = carrier.label.indexOf(QStringLiteral(" - "));
    const QString code = dash < 0 ? QString() : carrier.label.left(dash + 3);
    const QString name = carrier.label.mid(code.size());
    const qreal nameRoom = room - metrics.horizontalAdvance(code + count);
    const QString shown = metrics.elidedText(name, Qt::ElideRight, std::max(nameRoom, 0.0));
    if (shown.isEmpty() || shown == QStringLiteral("…")) // no room for a letter of the name: the code alone
        return (dash < 0 ? name : carrier.label.left(dash)).toHtmlEscaped() + count;
    return (code + shown).toHtmlEscaped() + count;
}

/// Keeps the carriers' labels within the room the chart's width leaves them, as the chart is sized.
void fitCarrierLabels(QChart* chart, QBarCategoryAxis* axis, const std::vector<LoadGroup>& bottomUp)
{
    const auto fit = [chart, axis, bottomUp] {
        const QFontMetricsF metrics(axis->labelsFont());
        const qreal room = leftLabelRoom(*chart, *axis);
        QStringList labels;
        for (const LoadGroup& carrier : bottomUp)
            labels << carrierLabel(carrier, metrics, room);
        if (labels != axis->categories())
            axis->setCategories(labels);
    };
    fit();
    ui::bind(chart, &QChart::plotAreaChanged, axis, fit);
}

std::unique_ptr<QChart> carrierChart(const std::vector<LoadGroup>& carriers)
{
    auto chart = newChart(LoadCharts::title(LoadCharts::Carriers));
    chart->legend()->hide();
    std::vector<LoadGroup> bottomUp = reversed(carriers); // the largest carrier on top
    auto* costs = new QBarSet(CostCaption.toString());
    costs->setColor(QColor(FreightColour));
    double largest = 0;
    for (const LoadGroup& carrier : bottomUp) {
        const double perTon = carrier.totals.costPerTon().value_or(0);
        *costs << perTon;
        largest = std::max(largest, perTon);
    }
    auto* bars = new QHorizontalBarSeries;
    bars->append(costs);
    QBarCategoryAxis* carrierAxis = categoryAxis({});
    carrierAxis->setTitleText(QStringLiteral("Transportadora (romaneios)"));
    fitCarrierLabels(chart.get(), carrierAxis, bottomUp);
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

QSize LoadCharts::minimumSize(const QChart& chart)
{
    QSizeF size;
    const QMargins margins = chart.margins();
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        auto* categories = qobject_cast<QBarCategoryAxis*>(axis);
        if (!categories)
            continue;
        const QFontMetricsF labels(categories->labelsFont());
        qreal widest = 0;
        for (const QString& label : categories->categories())
            widest = std::max(widest, labels.horizontalAdvance(QTextDocumentFragment::fromHtml(label).toPlainText()));
        const qreal title = axis->titleText().isEmpty() ? 0 : QFontMetricsF(axis->titleFont()).height() + LabelPadding;
        size.setWidth((widest + title + 2 * LabelPadding) / AxisShare + margins.left() + margins.right());
        // A line for each label; the title, and the axis across at the bottom with its title.
        const qreal lines = qreal(categories->count()) * (labels.height() + LabelPadding);
        const qreal around = QFontMetricsF(chart.titleFont()).height() + 2 * (labels.height() + LabelPadding);
        size.setHeight(lines + around + 2 * LabelPadding + margins.top() + margins.bottom());
    }
    return size.toSize() + QSize(1, 1);
}

QString LoadCharts::title(Kind kind)
{
    switch (kind) {
    case Monthly:
        return QStringLiteral("Frete por mês");
    case Carriers:
        return QStringLiteral("Custo do frete por tonelada");
    case Occupancy:
        return QStringLiteral("Ocupação dos veículos");
    }
    return {};
}

} // namespace kobri::loads
