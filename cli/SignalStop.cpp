/*
 * Installs a handler for SIGINT and SIGTERM that only raises a flag, and registers this object as
 * the statement observer so that statements see cancelRequested; the destructor undoes both,
 * observer first.
 */
#include "SignalStop.h"

volatile std::sig_atomic_t SignalStop::s_requested = 0;

SignalStop::SignalStop()
{
    struct sigaction action {};
    action.sa_handler = &SignalStop::onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &m_previousInt);
    sigaction(SIGTERM, &action, &m_previousTerm);
    kobri::db::StatementWatch::setObserver(this);
}

SignalStop::~SignalStop()
{
    kobri::db::StatementWatch::setObserver(nullptr);
    sigaction(SIGINT, &m_previousInt, nullptr);
    sigaction(SIGTERM, &m_previousTerm, nullptr);
}

void SignalStop::onSignal(int)
{
    s_requested = 1; // all a signal handler may safely do here
}
