/*
 * Holds one summary result per footer item: setItems stores the items and clears the results,
 * compute fills them from a dataset, and value and text read them back by column. Results stay
 * parallel to the items, so column i always reads m_values[i]. compute must run again after the
 * items or the data change. Counts come out as qlonglong, sums as doubles from a compensated sum,
 * and anything not computed stays a null QVariant.
 */
#include "grid/FooterSummary.h"

#include "core/CompensatedSum.h"
#include "db/Query.h"
#include "format/DisplayFormat.h"

namespace kobri::grid
{

void FooterSummary::setItems(std::vector<FooterItem> items)
{
    m_items = std::move(items);
    m_values.assign(m_items.size(), QVariant());
}

void FooterSummary::compute(const db::Query* dataset, const std::vector<int>& columnFields,
                            const std::vector<int>* rows)
{
    m_values.assign(m_items.size(), QVariant());
    if (!dataset || !dataset->isActive())
        return;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const FooterItem& item = m_items[i];
        if (item.kind == SummaryKind::Count) {
            m_values[i] = qlonglong(rows ? rows->size() : size_t(dataset->recordCount()));
        } else if (item.kind == SummaryKind::Sum) {
            // An item without its own field name falls back on the field of its own column; when
            // there are fewer column fields than items it gets -1 and its result stays null.
            const int field = item.fieldName.isEmpty() ? (i < columnFields.size() ? columnFields[i] : -1)
                                                       : dataset->fieldIndex(item.fieldName);
            if (field >= 0)
                m_values[i] = sumOf(*dataset, field, rows);
        }
    }
}

QVariant FooterSummary::sumOf(const db::Query& dataset, int field, const std::vector<int>* rows)
{
    CompensatedSum sum;
    bool any = false;
    const db::ResultSet& result = dataset.result();
    const int count = rows ? int(rows->size()) : result.rowCount();
    for (int i = 0; i < count; ++i) {
        const int row = rows ? (*rows)[size_t(i)] : i;
        if (result.isNull(row, field))
            continue;
        any = true;
        sum.add(result.number(row, field));
    }
    return any ? QVariant(sum.value()) : QVariant();
}

QVariant FooterSummary::value(int column) const
{
    return column >= 0 && size_t(column) < m_values.size() ? m_values[size_t(column)] : QVariant();
}

QString FooterSummary::text(int column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return {};
    const QString& format = m_items[size_t(column)].format;
    // A count with no format prints as a whole number, such as 1234; every other result goes
    // through the display format as a double.
    if (v.typeId() == QMetaType::LongLong && format.isEmpty())
        return QString::number(v.toLongLong());
    return format::DisplayFormat(format).formatNumber(v.toDouble());
}

} // namespace kobri::grid
