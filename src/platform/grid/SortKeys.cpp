/*
 * Produces the row permutation that sorts a fetched result by one field. Text fields become
 * integer ranks, with each distinct text collated once, and other fields become a present flag and
 * a value. stableOrder then sorts the row numbers 0..n−1 by those keys, reversing the comparison
 * for descending order so that ties keep their row order either way.
 */
#include "grid/SortKeys.h"

#include "db/ResultSet.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <deque>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace kobri::grid {

namespace {

/// Ranks of the rows' texts in collation order, equal texts (by the collator) sharing a rank; -1 for nulls.
std::vector<int> textRanks(const db::ResultSet& result, int field, const QCollator& collator)
{
    const int rows = result.rowCount();
    // A deque keeps its elements in place on emplace_back, so string_views into earlier converted
    // texts stay valid; cells held natively are viewed in the result's own storage.
    std::deque<QByteArray> converted; // texts of cells not held natively, kept in place for the views below
    std::unordered_map<std::string_view, int> distinct;
    std::vector<std::string_view> texts;
    std::vector<int> ranks(size_t(rows), -1);
    for (int row = 0; row < rows; ++row) {
        if (result.isNull(row, field))
            continue;
        QByteArrayView bytes = result.utf8(row, field);
        if (result.kind(row, field) != db::CellKind::Native)
            bytes = converted.emplace_back(result.text(row, field).toUtf8());
        // Texts are deduplicated by their exact UTF-8 bytes. Each distinct text gets the index of
        // its first appearance, which is later mapped to its collated rank.
        const auto [it, added] =
            distinct.emplace(std::string_view(bytes.data(), size_t(bytes.size())), int(texts.size()));
        if (added)
            texts.push_back(it->first);
        ranks[size_t(row)] = it->second;
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const std::string_view text : texts)
        keys.push_back(collator.sortKey(QString::fromUtf8(text.data(), qsizetype(text.size()))));
    std::vector<int> byKey(texts.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    std::vector<int> rankOf(texts.size());
    for (size_t i = 0; i < byKey.size(); ++i) {
        // Collator-equal texts take the rank of the first text in their run, so ranks can skip
        // numbers: with a case-insensitive collator, sorted "a", "A", "b" get 0, 0, 2.
        const bool tied = i > 0 && keys[size_t(byKey[i - 1])].compare(keys[size_t(byKey[i])]) == 0;
        rankOf[size_t(byKey[i])] = tied ? rankOf[size_t(byKey[i - 1])] : int(i);
    }
    for (int& rank : ranks) {
        // Nulls keep −1, which is below every rank, so they sort first in ascending order and last
        // in descending order.
        if (rank >= 0)
            rank = rankOf[size_t(rank)];
    }
    return ranks;
}

template <typename Less> std::vector<int> stableOrder(int rows, Qt::SortOrder order, Less less)
{
    std::vector<int> sorted(static_cast<size_t>(rows));
    std::iota(sorted.begin(), sorted.end(), 0);
    if (order == Qt::AscendingOrder)
        std::stable_sort(sorted.begin(), sorted.end(), less);
    else
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return less(b, a); });
    return sorted;
}

} // namespace

std::vector<int> sortedRows(const db::ResultSet& result, int field, db::FieldType type, Qt::SortOrder order,
                            const QCollator& collator)
{
    const int rows = result.rowCount();
    if (type == db::FieldType::Text) {
        const std::vector<int> ranks = textRanks(result, field, collator);
        return stableOrder(rows, order, [&](int a, int b) { return ranks[size_t(a)] < ranks[size_t(b)]; });
    }
    struct Key {
        bool present;
        double value;
    };
    std::vector<Key> keys(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        if (!result.isNull(row, field))
            keys[size_t(row)] = {true, result.number(row, field)};
    }
    return stableOrder(rows, order, [&](int a, int b) {
        const Key& x = keys[size_t(a)];
        const Key& y = keys[size_t(b)];
        // The vector value-initializes its keys, so null rows have present false. A null row
        // orders before a present one, and two nulls compare equal and keep their order.
        return x.present != y.present ? y.present : x.present && x.value < y.value;
    });
}

} // namespace kobri::grid
