/*
 * Every method draws on next(), which steps one counter and mixes it, so the seed fixes every
 * later value.
 */
#include "Prng.h"

#include <cmath>

namespace kobri::hostdb
{

quint64 Prng::next()
{
    quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Prng::between(int lo, int hi)
{
    // The span is taken in 64 bits. For example, between(3, 5) takes next() % 3 and adds 3.
    const quint64 span = quint64(qint64(hi) - lo + 1);
    return int(qint64(lo) + qint64(next() % span));
}

double Prng::unit()
{
    // Keeps the top 53 bits and multiplies them by 2^-53, so the result is always below 1.
    return double(next() >> 11) * 0x1.0p-53;
}

double Prng::amount(double lo, double hi, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round((lo + unit() * (hi - lo)) * scale) / scale;
}

bool Prng::chance(double probability)
{
    return unit() < probability;
}

} // namespace kobri::hostdb
