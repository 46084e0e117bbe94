#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace kobri::db
{
class Query;
}

namespace kobri::grid
{

enum class SummaryKind { None, Sum, Count };

/// A footer summary of one column: what it computes, over which field, and how it is written.
struct FooterItem {
    SummaryKind kind = SummaryKind::None;
    QString fieldName; ///< empty: the column's own field
    QString format;    ///< display format of the result; empty: plain number
};

/**
 * @brief The footer summaries of a view, computed over the rows it shows of a dataset (every row, or those
 * that pass its filter).
 *
 * A sum adds the non-null values of its field (negative values included) and is null when the field has no
 * value at all; a count is the number of rows. Sums are accumulated with compensation, so that hundreds of
 * thousands of amounts in cents still land on the cent.
 */
class FooterSummary
{
public:
    /// One item per column of the view (SummaryKind::None where the column has no summary).
    void setItems(std::vector<FooterItem> items);
    const std::vector<FooterItem>& items() const { return m_items; }

    /// Computes every item over the dataset; a closed or missing dataset gives null results.
    /// @param columnFields the dataset field of each column, used for items without their own field name.
    /// @param rows the dataset rows to cover; nullptr: every row.
    void compute(const db::Query* dataset, const std::vector<int>& columnFields,
                 const std::vector<int>* rows = nullptr);

    /// The result of column i: null, a double (sum) or a qlonglong (count).
    QVariant value(int column) const;
    /// The result written with the item's format; empty for null results and columns without summary.
    QString text(int column) const;

    /// Compensated sum of the non-null values of one field over rows of a dataset (nullptr: all); null when none.
    static QVariant sumOf(const db::Query& dataset, int field, const std::vector<int>* rows = nullptr);

private:
    std::vector<FooterItem> m_items;
    std::vector<QVariant> m_values;
};

} // namespace kobri::grid
