#pragma once

#include <cmath>

namespace kobri {

/**
 * @brief A running sum with Neumaier's compensation, so that hundreds of thousands of amounts in cents still land
 * on the cent, whatever their order.
 */
class CompensatedSum {
public:
    void add(double x)
    {
        const double t = m_sum + x;
        m_compensation += std::fabs(m_sum) >= std::fabs(x) ? (m_sum - t) + x : (x - t) + m_sum;
        m_sum = t;
    }
    double value() const { return m_sum + m_compensation; }

private:
    double m_sum = 0;
    double m_compensation = 0;
};

} // namespace kobri
