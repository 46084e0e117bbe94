#pragma once

namespace kobri::db {

/**
 * @brief A switch for tests that makes one statement step fail, so that every step of a path can be shown to
 * fail cleanly.
 *
 * The drivers report each step before they take it: a prepare, a bind, a step of a result (one per row) or an
 * exec. Each connection counts its own steps from the moment the switch is armed; the connection that reaches the
 * armed number fails that step once with an error worded as the Oracle server words a lost connection, and every
 * later step succeeds again. Off by default, when a step costs one test of a flag.
 */
class FaultInjection {
public:
    /// Counts from now on and fails the nth step (1-based) of whichever connection reaches it first.
    static void arm(int n);
    static void disarm();
    /// True once the armed step has failed.
    static bool fired();

    /// Reports a step of the connection identified by its handle. @throws DbError at the armed step.
    static void step(const void* connection)
    {
        if (s_armed)
            countStep(connection);
    }

    /// The text of the injected error.
    static const char* message();

private:
    static void countStep(const void* connection);
    static bool s_armed;
};

} // namespace kobri::db
