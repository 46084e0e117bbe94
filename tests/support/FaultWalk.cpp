/*
 * Runs a test path again and again, with its nth database step made to fail through
 * FaultInjection, and gives each FaultRun to the caller's check. runWithFault arms one step, runs
 * the path, catches any std::exception it throws and records whether the fault fired. walk chooses
 * the steps and stops at the first run that never reaches its armed step. openStatements counts a
 * SQLite connection's statements that are not yet finalized.
 */
#include "FaultWalk.h"

#include "core/Error.h"
#include "db/FaultInjection.h"

#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

using kobri::db::FaultInjection;

namespace {

FaultRun runWithFault(int step, const std::function<void()>& path)
{
    FaultRun run{step, false, {}};
    FaultInjection::arm(step);
    try {
        path();
    } catch (const std::exception& e) {
        run.error = kobri::messageOf(e);
    }
    run.reached = FaultInjection::fired();
    FaultInjection::disarm();
    return run;
}

/// Walks the steps that next() gives from 1 on; records the number of faults injected as a test property.
int walk(const std::function<void()>& path, const std::function<void(const FaultRun&)>& check,
         const std::function<int(int)>& next, int stepLimit)
{
    int faults = 0;
    // With sampleFaults and factor 3 the steps are 1, 3, 9, 27 and so on; the limit of max/factor
    // keeps step * factor from overflowing an int.
    for (int step = 1; step <= stepLimit; step = next(step)) {
        const FaultRun run = runWithFault(step, path);
        check(run);
        // A run that ends before its armed step means the path has no more steps to fail, so the
        // walk ends and returns the runs that did fail.
        if (!run.reached) {
            ::testing::Test::RecordProperty("injected_faults", faults);
            return faults;
        }
        ++faults;
    }
    ADD_FAILURE() << "the path still reached its fault at step " << stepLimit;
    return faults;
}

} // namespace

int walkFaults(const std::function<void()>& path, const std::function<void(const FaultRun&)>& check, int stepLimit)
{
    return walk(path, check, [](int step) { return step + 1; }, stepLimit);
}

int sampleFaults(const std::function<void()>& path, const std::function<void(const FaultRun&)>& check, int factor)
{
    return walk(path, check, [factor](int step) { return step * factor; }, std::numeric_limits<int>::max() / factor);
}

int openStatements(sqlite3* db)
{
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        ++count;
    return count;
}
