#pragma once

#include <QString>
#include <functional>

struct sqlite3;

/// How one run of a path with an injected fault ended.
struct FaultRun {
    int step = 0;       ///< the step that was made to fail
    bool reached = false; ///< the run reached that step
    QString error;      ///< the message of the error that left the path; empty when it returned
};

/**
 * @brief Runs a path with its nth database step failing, for n = 1, 2, ... until a run completes without reaching
 * the fault, and hands every run to check (which asserts the state the path must leave). An error leaving the path
 * is caught and handed over too. @returns the number of runs that reached their fault.
 */
int walkFaults(const std::function<void()>& path, const std::function<void(const FaultRun&)>& check,
               int stepLimit = 5000);

/// Like walkFaults, for paths of too many steps to walk one by one: the failing step grows by factor each run.
int sampleFaults(const std::function<void()>& path, const std::function<void(const FaultRun&)>& check, int factor);

/// The number of statements of a connection that are prepared and not yet finalized.
int openStatements(sqlite3* db);
