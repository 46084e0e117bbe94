/*
 * After arming, counts statement steps per connection handle and throws one lost-connection
 * DbError at the armed count.
 */
#include "db/FaultInjection.h"

#include "db/DbError.h"

#include <QHash>

namespace kobri::db {

bool FaultInjection::s_armed = false;

namespace {
struct State {
    int failAt = 0;
    bool fired = false;
    QHash<const void*, int> steps;
};

State& state()
{
    static State s;
    return s;
}
} // namespace

void FaultInjection::arm(int n)
{
    state() = State{n, false, {}};
    // An n of 0 or less only resets the state; step() then skips counting.
    s_armed = n > 0;
}

void FaultInjection::disarm()
{
    state() = State{};
    s_armed = false;
}

bool FaultInjection::fired()
{
    return state().fired;
}

const char* FaultInjection::message()
{
    return "ORA-03113: end-of-file on communication channel";
}

void FaultInjection::countStep(const void* connection)
{
    State& s = state();
    // Armed at 3, the third step of any one connection throws, and every later step passes.
    if (s.fired || ++s.steps[connection] != s.failAt)
        return;
    s.fired = true;
    throw DbError(QString::fromLatin1(message()));
}

} // namespace kobri::db
