#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kobri::db {
class Query;
}

namespace kobri::loads {

/// The loads of one group (a month, a carrier) and their sums.
struct LoadTotals {
    int loads = 0;
    double freight = 0; ///< "Valor Frete ou Custo Veículo"
    double paid = 0;    ///< "Frete Pago"
    double weight = 0;  ///< "Peso Carga", kilograms
    /// Freight per ton: the freight sum over the weight sum × 1000 (never an average of the loads' own ratios);
    /// none when the weight sum is not positive.
    std::optional<double> costPerTon() const;
};

struct LoadGroup {
    QString label;
    LoadTotals totals;
};

struct OccupancyBand {
    QString label;
    int loads = 0;
};

/**
 * @brief What the consultation's charts show of a set of loads, computed in one pass over the rows.
 *
 * - months: one group per month of delivery in calendar order, labelled as the grid's "Mês/Ano"; loads without
 *   a delivery date last, as "Sem data";
 * - carriers: the ten carriers with the largest freight sums (largest first), labelled "code - name", the others
 *   together as "Outras";
 * - occupancy: the loads per band of 10 % of "%Ocupação" from 0 to 100 % (100 % itself in the last one), then
 *   "Acima de 100%", then "Sem capacidade" for the loads whose capacity is 0 or empty, whatever their occupancy.
 */
struct LoadChartSeries {
    std::vector<LoadGroup> months;
    std::vector<LoadGroup> carriers;
    std::vector<OccupancyBand> occupancy;
    int loads = 0;

    bool isEmpty() const { return loads == 0; }

    /// The series of some rows of an open load result, read by field name (the load query's or any result with
    /// those fields). @throws db::DbError when the result lacks one of them.
    static LoadChartSeries compute(const db::Query& result, const std::vector<int>& rows);
};

} // namespace kobri::loads
