// The server's faults that `kobri` meets mid-statement, told in Portuguese with what to do and the server's own text
// after it: the connection cut (the server ended the session), a statement timeout, a deadlock between two sessions.
#include "KobriProcess.h"

#include "TestServer.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The environment for each kobri process: KOBRI_SETTINGS names the test cluster's settings, and
// KOBRI_DB_PASSWORD inherited from the test's own environment is removed.
QProcessEnvironment serverEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KOBRI_SETTINGS"), testserver::clusterSetting(QStringLiteral("settings")));
    environment.remove(QStringLiteral("KOBRI_DB_PASSWORD"));
    return environment;
}

// Starts kobri sql without waiting for it to end, so a test can act on the server while the
// statement runs. finished collects the outcome afterwards.
std::unique_ptr<QProcess> startSql(const QString& statement, const QProcessEnvironment& environment)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->start(kobriProgram(), {QStringLiteral("sql"), QStringLiteral("--db"), testserver::testDatabaseUri(),
                                    statement});
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

// Waits up to a minute, then returns the exit code and both outputs decoded as UTF-8.
KobriRun finished(QProcess& process)
{
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A fault told to the user exits with 1. Its stderr starts with "kobri: " and the Portuguese text,
// followed by a "Detalhe técnico" line that holds the server's own text.
void expectTold(const KobriRun& run, const QString& told, const QString& technical)
{
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("kobri: ") + told)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("\nDetalhe técnico: "))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(technical)) << run.err.toStdString();
}

TEST(KobriServerFaults, TheServerEndingTheSessionMidStatement)
{
    auto run = startSql(QStringLiteral("select pg_sleep(30) from dual"), serverEnvironment());
    {
        QSqlDatabase db = testserver::openTestDatabase(QStringLiteral("administrador"));
        QSqlQuery end(db);
        int ended = 0;
        // Polls every 50 ms for up to 200 tries, about 10 s, until the kobri statement exists and
        // is terminated. The pid condition excludes this admin session, whose own query text also
        // matches the LIKE.
        for (int i = 0; i < 200 && ended == 0; ++i) {
            QThread::msleep(50);
            end.exec(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                    "WHERE query LIKE '%pg_sleep(30)%' AND pid <> pg_backend_pid()"));
            ended = end.next() ? end.value(0).toInt() : 0;
        }
        EXPECT_EQ(ended, 1);
    }
    // Runs after the block has destroyed the connection's QSqlDatabase and QSqlQuery, so the named
    // connection is no longer in use when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("administrador"));
    // A prefix, so both "terminating" and "terminated" in the server's wording match.
    expectTold(finished(*run), QStringLiteral("A conexão com o servidor de banco de dados caiu no meio da operação"),
               QStringLiteral("terminat"));
}

TEST(KobriServerFaults, AStatementTimeout)
{
    QProcessEnvironment environment = serverEnvironment();
    // PGOPTIONS sets a 200 ms statement timeout for the session kobri opens, so the 5 s sleep is
    // cancelled.
    environment.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c statement_timeout=200"));
    auto run = startSql(QStringLiteral("select pg_sleep(5) from dual"), environment);
    expectTold(finished(*run), QStringLiteral("O comando passou do tempo máximo que o servidor de banco de dados permite"),
               QStringLiteral("statement timeout"));
}

TEST(KobriServerFaults, ADeadlockBetweenTwoSessions)
{
    // Each takes one lock, waits for the other to take the second, then asks for the other's.
    const QString lockThen = QStringLiteral(
        "select pg_advisory_xact_lock(%1) a, pg_sleep(0.5) b, pg_advisory_xact_lock(%2) c from dual");
    auto first = startSql(lockThen.arg(29001).arg(29002), serverEnvironment());
    auto second = startSql(lockThen.arg(29002).arg(29001), serverEnvironment());
    // Both runs take the same two locks in opposite order.
    const KobriRun runs[] = {finished(*first), finished(*second)};
    // The server aborts one of the two, and which one is not fixed. failed picks whichever did not
    // exit 0, and the other must have succeeded.
    const int failed = runs[0].exitCode == 0 ? 1 : 0;
    EXPECT_EQ(runs[1 - failed].exitCode, 0) << runs[1 - failed].err.toStdString();
    expectTold(runs[failed], QStringLiteral("Esta operação e outra, feita ao mesmo tempo no banco de dados"),
               QStringLiteral("deadlock detected"));
}

} // namespace
