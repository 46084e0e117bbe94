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

namespace {

std::unique_ptr<QProcess> startSql(const QString& statement, const QProcessEnvironment& environment)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->start(kobriProgram(),
                   {QStringLiteral("sql"), QStringLiteral("--db"), testserver::testDatabaseUri(), statement});
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

KobriRun finished(QProcess& process)
{
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void expectTold(const KobriRun& run, const QString& told, const QString& technical)
{
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("kobri: ") + told)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("\nDetalhe técnico: "))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(technical)) << run.err.toStdString();
}

/// A statement that keeps the server busy for some seconds on the reference rows of an empty host database.
QString busyFor(int joins)
{
    QStringList tables;
    for (int i = 0; i < joins; ++i)
        tables << QStringLiteral("kobri.erro_mensagem t%1").arg(i);
    return QStringLiteral("select count(*) from ") + tables.join(QStringLiteral(", "));
}

/// The tests' database on the server, empty but for the reference rows.
class KobriServerFaults : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const KobriRun init = runKobri({"init-db", "--db", testserver::testDatabaseUri(), "--empty", "--substituir"},
                                       testserver::kobriEnvironment());
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    }
};

TEST_F(KobriServerFaults, TheServerEndingTheSessionMidStatement)
{
    auto run = startSql(busyFor(6) + QStringLiteral(" where 'encerrar' = 'encerrar'"), testserver::kobriEnvironment());
    {
        QSqlDatabase db = testserver::openTestDatabase(QStringLiteral("administrador"));
        QSqlQuery end(db);
        int ended = 0;
        for (int i = 0; i < 200 && ended == 0; ++i) {
            QThread::msleep(50);
            end.exec(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                    "WHERE query LIKE '%encerrar%' AND pid <> pg_backend_pid()"));
            ended = end.next() ? end.value(0).toInt() : 0;
        }
        EXPECT_EQ(ended, 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("administrador"));
    expectTold(finished(*run), QStringLiteral("A conexão com o servidor de banco de dados caiu no meio da operação"),
               QStringLiteral("terminat"));
}

TEST_F(KobriServerFaults, AStatementTimeout)
{
    QProcessEnvironment environment = testserver::kobriEnvironment();
    environment.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c statement_timeout=300"));
    auto run = startSql(busyFor(6), environment);
    expectTold(finished(*run),
               QStringLiteral("O comando passou do tempo máximo que o servidor de banco de dados permite"),
               QStringLiteral("statement timeout"));
}

TEST_F(KobriServerFaults, ADeadlockBetweenTwoSessions)
{
    // Each block changes one row, then the row the other changed first. Both rows are held by a third session until
    // both blocks wait for their first row, so that both start together however fast the server runs them.
    QSqlDatabase holder = testserver::openTestDatabase(QStringLiteral("retencao"));
    ASSERT_TRUE(holder.transaction());
    QSqlQuery hold(holder);
    ASSERT_TRUE(hold.exec(QStringLiteral("UPDATE kobri.erro_mensagem SET mensagem = mensagem "
                                         "WHERE codigo IN ('ORA-00001', 'ORA-00054')")));
    const QString block =
        QStringLiteral("begin update kobri.erro_mensagem set mensagem = mensagem where codigo = '%1'; "
                       "update kobri.erro_mensagem set mensagem = mensagem where codigo = '%2' and "
                       "(%3) > 0; end;");
    auto first = startSql(block.arg(QStringLiteral("ORA-00001"), QStringLiteral("ORA-00054"), busyFor(2)),
                          testserver::kobriEnvironment());
    auto second = startSql(block.arg(QStringLiteral("ORA-00054"), QStringLiteral("ORA-00001"), busyFor(2)),
                           testserver::kobriEnvironment());
    {
        // Asked outside the holding transaction, which would see the sessions as they were when it began.
        QSqlQuery blocked(testserver::openTestDatabase(QStringLiteral("observador")));
        int waiting = 0;
        for (int i = 0; i < 400 && waiting < 2; ++i) {
            QThread::msleep(25);
            ASSERT_TRUE(blocked.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = "
                                                    "'Lock' AND query ILIKE '%erro_mensagem%'")));
            waiting = blocked.next() ? blocked.value(0).toInt() : 0;
        }
        EXPECT_EQ(waiting, 2);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("observador"));
    ASSERT_TRUE(holder.commit());
    const KobriRun runs[] = {finished(*first), finished(*second)};
    hold = QSqlQuery();
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("retencao"));
    const int failed = runs[0].exitCode == 0 ? 1 : 0;
    EXPECT_EQ(runs[1 - failed].exitCode, 0) << runs[1 - failed].err.toStdString();
    expectTold(runs[failed], QStringLiteral("Esta operação e outra, feita ao mesmo tempo no banco de dados"),
               QStringLiteral("deadlock detected"));
}

} // namespace
