#pragma once

#include "db/StatementWatch.h"

#include <csignal>

/**
 * @brief Ctrl-C (SIGINT) and SIGTERM while a command runs: the signal only raises a flag, and the statement running
 * (or the next one to start) is cancelled in the engine when it next asks, so that the server does not go on
 * running it for nobody. The command then ends with db::StatementCancelled. The signals' own handling comes back
 * when it goes.
 */
class SignalStop : public kobri::db::StatementObserver {
public:
    SignalStop();
    ~SignalStop() override;
    SignalStop(const SignalStop&) = delete;
    SignalStop& operator=(const SignalStop&) = delete;

    void statementStarted(const QString&) override {}
    void statementRunning() override {}
    bool cancelRequested() const override { return s_requested != 0; }
    void statementFinished() override {}

    /// The exit status of a command stopped so, as shells report a command ended by Ctrl-C.
    static constexpr int ExitStatus = 130;

private:
    static void onSignal(int);
    static volatile std::sig_atomic_t s_requested;
    struct sigaction m_previousInt {};
    struct sigaction m_previousTerm {};
};
