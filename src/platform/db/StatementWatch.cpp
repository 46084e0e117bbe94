/*
 * Routes each library statement through the one installed observer, using three pieces of
 * process-wide state: the observer, a running flag and the current activity text. Without an
 * observer run() calls the connection directly; with one it marks the statement running, asks
 * about a cancel, reports the start, and reports the finish on every exit, a throw included, while
 * the engine polls the observer through a callback.
 */
#include "db/StatementWatch.h"

#include "db/DbError.h"

namespace kobri::db {

namespace {
StatementObserver* s_observer = nullptr;
bool s_running = false;

QString& currentActivity()
{
    static QString text;
    return text;
}

/// Marks a watched statement as running for its lifetime.
class RunningMark {
public:
    RunningMark()
    {
        // A second watched statement started from inside the first one's wait is refused, not
        // nested.
        if (s_running)
            throw DbError(QStringLiteral("Aguarde o fim da consulta em andamento."));
        s_running = true;
    }
    ~RunningMark() { s_running = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
};
} // namespace

void StatementWatch::setObserver(StatementObserver* observer)
{
    s_observer = observer;
}

StatementObserver* StatementWatch::observer()
{
    return s_observer;
}

bool StatementWatch::running()
{
    return s_running;
}

// The replaced text is saved so nested scopes restore it in reverse order.
StatementWatch::Activity::Activity(const QString& text) : m_previous(currentActivity())
{
    currentActivity() = text;
}

StatementWatch::Activity::~Activity()
{
    currentActivity() = m_previous;
}

QString StatementWatch::activity()
{
    return currentActivity().isEmpty() ? generalActivity() : currentActivity();
}

ResultSet StatementWatch::run(Connection& connection, const ParsedSql& sql, const std::vector<ParamValue>& values)
{
    StatementObserver* const observer = s_observer;
    if (!observer)
        return connection.run(sql, values);
    const RunningMark running;
    if (observer->cancelRequested())
        throw StatementCancelled();
    observer->statementStarted(activity());
    // Built only after statementStarted, so each start gets exactly one finish, and a cancel found
    // before the start reports neither.
    struct Finish {
        StatementObserver* observer;
        ~Finish() { observer->statementFinished(); }
    } finish{observer};
    return connection.run(sql, values, [observer] {
        observer->statementRunning();
        return observer->cancelRequested();
    });
}

} // namespace kobri::db
