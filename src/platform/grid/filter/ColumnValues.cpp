/*
 * Maps every dataset row of one grid column to a small integer naming its distinct value, so later
 * work handles each value once. The constructor picks a text reader or a number reader by the
 * field type, and readRows runs it over the chosen rows, storing -1 for nulls and absent for rows
 * left out. The readers grow m_numbers or m_texts as new values appear. Shown texts are formatted
 * on demand and cached for each value in m_shown.
 */
#include "grid/filter/ColumnValues.h"

#include "db/Query.h"
#include "grid/GridModel.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace kobri::grid
{

ColumnValues::ColumnValues(const GridModel& model, int column, const std::vector<bool>& rows)
    : m_model(model), m_column(column)
{
    const db::Query* dataset = model.openDataset();
    const int field = model.fieldOf(column);
    // A closed dataset or a column without a field returns before m_valueOfRow is filled, so
    // rowCount() is 0 and the type stays Unknown.
    if (!dataset || field < 0)
        return;
    m_type = model.fieldType(column);
    if (holdsTexts())
        readRows(dataset->result(), field, rows, textReader(dataset->result(), field));
    else
        readRows(dataset->result(), field, rows, numberReader(dataset->result(), field));
    // One cache slot for each distinct value; only one of the two vectors is filled, so the larger
    // size is that count.
    m_shown.resize(std::max(m_numbers.size(), m_texts.size()));
}

template <class Read>
void ColumnValues::readRows(const db::ResultSet& result, int field, const std::vector<bool>& rows, Read read)
{
    // Every row starts as -1 (null); a row not chosen becomes absent even when its cell is null,
    // and only rows that are chosen and not null call read.
    m_valueOfRow.assign(size_t(result.rowCount()), -1);
    for (int row = 0; row < result.rowCount(); ++row) {
        if (!rows.empty() && !rows[size_t(row)])
            m_valueOfRow[size_t(row)] = absent;
        else if (!result.isNull(row, field))
            m_valueOfRow[size_t(row)] = read(row);
    }
}

auto ColumnValues::numberReader(const db::ResultSet& result, int field) -> std::function<int(int)>
{
    // The map lives on across calls in the mutable lambda: the numbers 5, 3, 5 in three rows give
    // the values 0, 1, 0 and m_numbers {5, 3}.
    return [this, &result, field, distinct = std::unordered_map<double, int>()](int row) mutable {
        const double number = result.number(row, field);
        const auto [it, added] = distinct.emplace(number, int(m_numbers.size()));
        if (added)
            m_numbers.push_back(number);
        return it->second;
    };
}

auto ColumnValues::textReader(const db::ResultSet& result, int field) -> std::function<int(int)>
{
    // Texts held in the column's own buffer are told apart by their bytes, the others by their text.
    return [this, &result, field, native = std::unordered_map<std::string_view, int>(),
            converted = std::unordered_map<QString, int>()](int row) mutable {
        const int next = int(m_texts.size());
        int value;
        if (result.kind(row, field) == db::CellKind::Native) {
            const QByteArrayView bytes = result.utf8(row, field);
            value = native.emplace(std::string_view(bytes.data(), size_t(bytes.size())), next).first->second;
        } else {
            value = converted.emplace(result.text(row, field), next).first->second;
        }
        // emplace keeps the offered index only for a new key, so value == next means a text not
        // seen before, appended at that index.
        if (value == next)
            m_texts.push_back(result.text(row, field));
        return value;
    };
}

const QString& ColumnValues::shown(int value) const
{
    // The value is formatted on its first request only, and the text is kept; null rows never
    // reach here because they have no value index.
    std::optional<QString>& text = m_shown[size_t(value)];
    if (!text) {
        const QVariant raw = holdsTexts() ? QVariant(m_texts[size_t(value)]) : QVariant(m_numbers[size_t(value)]);
        text = m_model.displayFormat(m_column).formatValue(raw, m_type);
    }
    return *text;
}

bool ColumnValues::isBlank(int row) const
{
    const int value = valueOf(row);
    // A row that was not read (absent, -2) does not count as blank.
    return value == -1 || (value >= 0 && shown(value).isEmpty());
}

QStringList ColumnValues::shownTexts() const
{
    std::vector<int> order(m_shown.size());
    std::iota(order.begin(), order.end(), 0);
    if (holdsTexts()) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(m_texts.size());
        for (const QString& text : m_texts)
            keys.push_back(collator.sortKey(text));
        // Texts sort by a case-insensitive collation key made once per value, and numbers sort by
        // value, so dates sort by their day counts.
        std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    } else {
        std::sort(order.begin(), order.end(), [&](int a, int b) { return number(a) < number(b); });
    }
    QStringList texts;
    QSet<QString> listed;
    // Distinct values can show the same text, such as two numbers that a format rounds alike, so
    // each shown text is listed once, at its first place in the order.
    for (int value : order) {
        const QString& text = shown(value);
        if (!text.isEmpty() && !listed.contains(text)) {
            listed.insert(text);
            texts << text;
        }
    }
    return texts;
}

bool ColumnValues::hasBlanks() const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (isBlank(row))
            return true;
    }
    return false;
}

} // namespace kobri::grid
