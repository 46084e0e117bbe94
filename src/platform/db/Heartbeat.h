#pragma once

#include <chrono>
#include <functional>

namespace kobri::db {

/// Called by an engine at short intervals while a statement runs; returning true stops the statement there.
using Pulse = std::function<bool()>;

/**
 * @brief Paces a statement's pulse: engines ask due() as often as they like (between steps of the engine's own
 * work, while waiting for the server) and the pulse runs at most once per interval, so the window that follows
 * the statement repaints often enough and the statement loses no time to it.
 */
class Heartbeat {
public:
    /// Short enough for a window that repaints and a "Cancelar" that answers at once.
    static constexpr std::chrono::milliseconds interval{20};

    explicit Heartbeat(const Pulse& pulse) : m_pulse(pulse), m_next(Clock::now() + interval) {}

    bool active() const { return bool(m_pulse); }
    /// Runs the pulse when an interval has passed since the last. @returns true once the statement is to stop.
    bool due()
    {
        if (!m_pulse || m_stopped)
            return m_stopped;
        const Clock::time_point now = Clock::now();
        if (now < m_next)
            return false;
        m_stopped = m_pulse();
        m_next = Clock::now() + interval;
        return m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    using Clock = std::chrono::steady_clock;
    const Pulse& m_pulse;
    Clock::time_point m_next;
    bool m_stopped = false;
};

} // namespace kobri::db
