/*
 * Invalidates the cache by comparing SQLite's total change count and the file's data version with
 * the values seen last time. Lookups use the hash map of single results, or binary search in the
 * sorted vector once the cache is complete.
 */
#include "LookupCache.h"

#include <algorithm>
#include <sqlite3.h>

namespace kobri::hostdb
{

bool LookupCache::refresh(sqlite3* db)
{
    if (sqlite3_txn_state(db, "main") == SQLITE_TXN_NONE)
        return false;
    // Own changes show in the change counter, other connections' commits in the file's data version.
    const long long changes = sqlite3_total_changes64(db);
    unsigned version = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    // Any difference clears both stores and the miss count, so wantsEveryValue() starts counting
    // again from zero.
    if (changes != m_changes || version != m_dataVersion) {
        m_values.clear();
        m_every.clear();
        m_misses = 0;
        m_complete = false;
        m_changes = changes;
        m_dataVersion = version;
    }
    return true;
}

std::optional<double> LookupCache::find(double key) const
{
    if (m_complete) {
        const auto it = std::lower_bound(m_every.begin(), m_every.end(), key,
                                         [](const std::pair<double, double>& entry, double k) { return entry.first < k; });
        return it == m_every.end() || it->first != key ? std::nullopt : std::optional<double>(it->second);
    }
    const auto it = m_values.find(key);
    return it == m_values.end() ? std::nullopt : std::optional<double>(it->second);
}

void LookupCache::setEveryValue(std::vector<std::pair<double, double>> values)
{
    // Sorting by argument is what lets find() use lower_bound on m_every.
    std::sort(values.begin(), values.end());
    m_every = std::move(values);
    m_values.clear();
    m_complete = true;
}

} // namespace kobri::hostdb
