#pragma once

#include <QtGlobal>
#include <span>

namespace kobri::hostdb
{

/**
 * @brief A small deterministic generator (SplitMix64) for the demo data: the same seed gives the same
 * sequence on every platform and library version, unlike the standard distributions.
 */
class Prng
{
public:
    explicit Prng(quint64 seed) : m_state(seed) {}

    quint64 next();
    /// An integer in [lo, hi], both included.
    int between(int lo, int hi);
    /// A number in [0, 1).
    double unit();
    /// A number in [lo, hi) rounded to the given decimals.
    double amount(double lo, double hi, int decimals = 2);
    bool chance(double probability);
    template <typename T> const T& pick(std::span<const T> items)
    {
        return items[size_t(between(0, int(items.size()) - 1))];
    }

private:
    quint64 m_state;
};

} // namespace kobri::hostdb
