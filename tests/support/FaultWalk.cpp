#include "FaultWalk.h"

#include "core/Error.h"
#include "db/FaultInjection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using kobri::db::FaultInjection;

int walkFaults(const std::function<void()>& path, const std::function<void(const FaultRun&)>& check, int stepLimit)
{
    for (int n = 1; n <= stepLimit; ++n) {
        FaultRun run{n, false, {}};
        FaultInjection::arm(n);
        try {
            path();
        } catch (const std::exception& e) {
            run.error = kobri::messageOf(e);
        }
        run.reached = FaultInjection::fired();
        FaultInjection::disarm();
        check(run);
        if (!run.reached) {
            ::testing::Test::RecordProperty("injected_faults", n - 1);
            return n - 1;
        }
    }
    ADD_FAILURE() << "the path still reached its fault after " << stepLimit << " steps";
    return stepLimit;
}

int openStatements(sqlite3* db)
{
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        ++count;
    return count;
}
