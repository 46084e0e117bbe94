#pragma once

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;

namespace kobri::hostdb
{

/**
 * @brief Results of a server function by numeric argument, kept while the database stays unchanged.
 * The load query calls the order value and the company permission once or twice per row; without the
 * cache every call would prepare and run a statement of its own. A function that can compute every
 * result in one pass does so once enough distinct arguments were asked for (see wantsEveryValue()).
 */
class LookupCache
{
public:
    /**
     * Forgets every result when any connection changed the database since the last call.
     * @returns false when the calling statement reads no table: no snapshot is open then, so the data
     * version is not current and the cache must not be used.
     */
    bool refresh(sqlite3* db);
    std::optional<double> find(double key) const;
    void store(double key, double value) { m_values[key] = value; }

    /// True once the cache holds every result: an argument it does not know has the function's empty result.
    bool holdsEveryValue() const { return m_complete; }
    /// Counts one argument that was not known. @returns true when that makes one pass over all values cheaper
    /// than the lookups still to come.
    bool wantsEveryValue() { return ++m_misses >= everyValueAfter; }
    /// Keeps every result (argument, result), in place of those stored one by one.
    void setEveryValue(std::vector<std::pair<double, double>> values);

private:
    static constexpr int everyValueAfter = 64;

    long long m_changes = -1;
    unsigned m_dataVersion = 0;
    std::unordered_map<double, double> m_values;
    int m_misses = 0;
    bool m_complete = false;
    std::vector<std::pair<double, double>> m_every; ///< by argument, a third of a hash map's memory
};

} // namespace kobri::hostdb
