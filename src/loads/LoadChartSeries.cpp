/*
 * Aggregates the selected rows of a load query into three chart series: per delivery month, per
 * carrier and per occupancy band. compute looks up the needed fields by name once, then walks the
 * given row indices. For each row it adds the freight, paid value and weight to its month and
 * carrier accumulators using compensated sums, and counts it in one occupancy band. Months come
 * out in key order, carriers ranked by freight with the rest folded into "Outras", and bands in
 * fixed order with their counts.
 */
#include "loads/LoadChartSeries.h"

#include "core/CompensatedSum.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "loads/LoadGrid.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

namespace kobri::loads {

namespace {

constexpr size_t CarriersShown = 10;
// Band indices 0 to 9 are the 10% steps, 10 is above 100% and 11 is no capacity, so the band array
// has 12 slots.
constexpr int PercentBands = 10;
constexpr int AboveFull = PercentBands;
constexpr int NoCapacity = PercentBands + 1;
// The month key for rows without a valid delivery date; being the int maximum, it sorts after
// every real month in the std::map.
constexpr int NoDeliveryDate = std::numeric_limits<int>::max();

/// The result's fields the charts read, found by name.
struct Fields {
    explicit Fields(const db::Query& result)
        : deliveryDate(find(result, LoadField::DataEntrega)), monthLabel(find(result, LoadField::MesAno)),
          carrier(find(result, LoadField::SequencialTransportadora)),
          carrierName(find(result, LoadField::RazaoSocialTransportadora)),
          capacity(find(result, LoadField::CapacidadeCarga)), weight(find(result, LoadField::PesoBruto)),
          occupancy(find(result, LoadField::PercentualOcupacao)), freight(find(result, LoadField::ValorFrete)),
          paid(find(result, LoadField::ValorPagoCte))
    {
    }

    static int find(const db::Query& result, const char* name)
    {
        // A missing field throws DbError while Fields is being built, before any row is read.
        const int index = result.fieldIndex(QLatin1String(name));
        if (index < 0)
            throw db::DbError(QStringLiteral("Field '%1' not found").arg(QLatin1String(name)));
        return index;
    }

    int deliveryDate, monthLabel, carrier, carrierName, capacity, weight, occupancy, freight, paid;
};

/// Sums of a group while the rows are read.
struct Accumulator {
    QString label;
    qint64 key = 0;
    int loads = 0;
    CompensatedSum freight, paid, weight;

    void add(const db::ResultSet& rows, int row, const Fields& f)
    {
        ++loads;
        freight.add(rows.number(row, f.freight));
        paid.add(rows.number(row, f.paid));
        weight.add(rows.number(row, f.weight));
    }
    LoadTotals totals() const { return {loads, freight.value(), paid.value(), weight.value()}; }
    LoadGroup group() const { return {label, totals()}; }
};

/// Year × 12 + month of the delivery date; loads without one sort after every month. The date is taken from the
/// day count alone (no time zone to consult for every row).
int monthKey(const db::ResultSet& rows, int row, const Fields& f)
{
    // OLE dates count days from 1899-12-30. For example, 45000.75 floors to 45000 days, which is
    // 2023-03-15, and the key is 2023×12+3−1 = 24278.
    static const QDate oleEpoch(1899, 12, 30);
    // A null, zero or negative date leads to an invalid QDate and therefore to NoDeliveryDate.
    const double ole = rows.isNull(row, f.deliveryDate) ? 0 : rows.number(row, f.deliveryDate);
    const QDate date = ole > 0 ? oleEpoch.addDays(qint64(std::floor(ole))) : QDate();
    return date.isValid() ? date.year() * 12 + date.month() - 1 : NoDeliveryDate;
}

int occupancyBand(const db::ResultSet& rows, int row, const Fields& f)
{
    // A null or non-positive capacity goes to NoCapacity before the percentage is read.
    if (rows.isNull(row, f.capacity) || rows.number(row, f.capacity) <= 0)
        return NoCapacity;
    const double percent = rows.number(row, f.occupancy);
    if (percent > 100)
        return AboveFull;
    // For example, 47.3 gives band 4; exactly 100 gives 10, which the clamp turns into 9; and −15
    // gives −1, which the clamp turns into 0.
    return std::clamp(int(percent / 10), 0, PercentBands - 1);
}

QString bandLabel(int band)
{
    if (band == AboveFull)
        return QStringLiteral("Acima de 100%");
    if (band == NoCapacity)
        return QStringLiteral("Sem capacidade");
    // For example, band 4 reads "40–50%".
    return QStringLiteral("%1–%2%").arg(band * 10).arg((band + 1) * 10);
}

std::vector<LoadGroup> monthGroups(const std::map<int, Accumulator>& months)
{
    std::vector<LoadGroup> groups;
    groups.reserve(months.size());
    for (const auto& [key, month] : months)
        groups.push_back(month.group());
    return groups;
}

/// The largest carriers by freight, then the others together.
std::vector<LoadGroup> carrierGroups(const std::unordered_map<qint64, Accumulator>& carriers)
{
    std::vector<const Accumulator*> ranked;
    ranked.reserve(carriers.size());
    for (const auto& [code, carrier] : carriers)
        ranked.push_back(&carrier);
    // Freight is sorted in descending order, with ties broken by carrier code in ascending order,
    // so the ranking does not depend on the hash map's iteration order.
    std::sort(ranked.begin(), ranked.end(), [](const Accumulator* a, const Accumulator* b) {
        const double fa = a->freight.value(), fb = b->freight.value();
        return fa != fb ? fa > fb : a->key < b->key;
    });
    std::vector<LoadGroup> groups;
    Accumulator others;
    others.label = QStringLiteral("Outras");
    // The first ten carriers are kept as they are; 13 carriers give ten groups plus "Outras",
    // which sums the last three.
    for (size_t i = 0; i < ranked.size(); ++i) {
        if (i < CarriersShown) {
            groups.push_back(ranked[i]->group());
            continue;
        }
        others.loads += ranked[i]->loads;
        others.freight.add(ranked[i]->freight.value());
        others.paid.add(ranked[i]->paid.value());
        others.weight.add(ranked[i]->weight.value());
    }
    // Each carrier has at least one load, so "Outras" appears only when there are more than ten
    // carriers.
    if (others.loads > 0)
        groups.push_back(others.group());
    return groups;
}

} // namespace

std::optional<double> LoadTotals::costPerTon() const
{
    // No weight gives no value; for example, freight 500 and weight 2000 give 250.
    if (weight <= 0)
        return std::nullopt;
    return freight / weight * 1000;
}

LoadChartSeries LoadChartSeries::compute(const db::Query& result, const std::vector<int>& rows)
{
    const Fields f(result);
    const db::ResultSet& cells = result.result();
    std::map<int, Accumulator> months;
    std::unordered_map<qint64, Accumulator> carriers;
    std::array<int, NoCapacity + 1> bands{};
    for (const int row : rows) {
        const int key = monthKey(cells, row, f);
        // operator[] creates the group the first time its key is seen, and its label is set then,
        // from the row's month label or "Sem data".
        Accumulator& month = months[key];
        if (month.loads == 0)
            month.label = key == NoDeliveryDate ? QStringLiteral("Sem data") : cells.text(row, f.monthLabel);
        month.add(cells, row, f);
        // The carrier code is read as a number and truncated to an integer, and the label joins
        // code and name, as in "12 - name".
        const qint64 code = qint64(cells.number(row, f.carrier));
        Accumulator& carrier = carriers[code];
        if (carrier.loads == 0) {
            carrier.key = code;
            carrier.label = QStringLiteral("%1 - %2").arg(code).arg(cells.text(row, f.carrierName));
        }
        carrier.add(cells, row, f);
        ++bands[size_t(occupancyBand(cells, row, f))];
    }

    LoadChartSeries series;
    series.loads = int(rows.size());
    series.months = monthGroups(months);
    series.carriers = carrierGroups(carriers);
    // Every band is emitted, including empty ones, so the occupancy series always has 12 entries.
    for (int band = 0; band <= NoCapacity; ++band)
        series.occupancy.push_back({bandLabel(band), bands[size_t(band)]});
    return series;
}

} // namespace kobri::loads
