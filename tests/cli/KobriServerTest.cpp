// `kobri` and `kobri-host` on the PostgreSQL server of scripts/pg (scripts/pg start): --db takes the server's URI,
// the password comes from the settings file, and the session user is the URI's account.
#include "KobriProcess.h"

#include "TestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The Oracle text runs through `kobri sql` on the server. The expected row shows how it is
// translated: :n bound as an int gives 40 + 2 = 42. Concatenating a null keeps "ab" instead of
// nulling the whole value. 7 / 2 gives 3.5, not the integer 3. Column aliases come back
// upper-cased in the CSV header.
TEST(KobriOnTheServer, SqlRunsTheOracleTextOnTheServersDatabase)
{
    const KobriRun run = runKobri({"sql", "--db", testserver::testDatabaseUri(), "--param", "n=int:40",
                                   "select :n + 2 resposta, 'a' || null || 'b' texto, 7 / 2 metade from dual"},
                                  testserver::kobriEnvironment());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "RESPOSTA,TEXTO,METADE\n42,ab,3.5\n");
}

TEST(KobriOnTheServer, AWrongPasswordIsAClearErrorThatDoesNotShowIt)
{
    QProcessEnvironment environment = testserver::kobriEnvironment();
    // QProcessEnvironment::insert replaces any value kobriEnvironment() gave this variable, so the
    // run connects with a password the server rejects. The test then requires a nonzero exit, a
    // message naming kobri_testes, and no trace of the password in stderr.
    environment.insert(QStringLiteral("KOBRI_DB_PASSWORD"), QStringLiteral("ErradaDemais42"));
    const KobriRun run = runKobri({"sql", "--db", testserver::testDatabaseUri(), "select 1 from dual"}, environment);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Não foi possível conectar ao banco kobri_testes")))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("ErradaDemais42")));
}

// The options after "?" in the address go to the server's client library as written, or the address is refused.
TEST(KobriOnTheServer, TheAddresssOptionsGoToTheServersClientLibraryOrAreRefused)
{
    // Each case pairs the text after '?' with the expected exit code, the whole of stdout and a
    // piece of stderr. An empty err string is contained in any stderr, so successful cases only
    // check the exit code and stdout. The two sslmode=require rows check two different pieces of
    // the same refusal. Percent-decoded, the options case is "-c kobri.empresa=7", so get_empresa
    // prints 7; the other successful cases print an empty value.
    const struct {
        const char* options;
        int exitCode;
        const char* out; ///< all of stdout, when the statement ran
        const char* err; ///< a part of stderr, when refused
    } cases[] = {
        {"sslmode=disable&connect_timeout=10", 0, "EMPRESA\n\n", ""},
        // The private cluster speaks no TLS: a connection that requires it must fail, not go on in the clear.
        {"sslmode=require", 1, "", "Não foi possível conectar ao banco kobri_testes"},
        {"sslmode=require", 1, "", "SSL"},
        // A value is one setting, whatever blanks, "=" and quotes it holds.
        {"options=-c%20kobri.empresa%3D7", 0, "EMPRESA\n7\n", ""},
        {"application_name=O'Brien%20d'Avila", 0, "EMPRESA\n\n", ""},
        {"password=Segredo42", 1, "", "A senha do banco não vai na linha de comando"},
        {"sslmod=require", 1, "", "Opção de conexão desconhecida em --db: sslmod"},
        {"user=outro", 1, "", "A opção user não vai depois do ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        // Every case uses the same server URI and appends its own options after '?'.
        const QString address = testserver::testDatabaseUri() + u'?' + QString::fromUtf8(c.options);
        const KobriRun run = runKobri({"sql", "--db", address, "select kobri.pkg_kobri.get_empresa empresa from dual"},
                                      testserver::kobriEnvironment());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), c.out);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
        // This runs for every case, not only the password one, so no error text of any case may
        // carry that value.
        EXPECT_FALSE(run.err.contains(QStringLiteral("Segredo42"))) << run.err.toStdString();
    }
}

TEST(KobriOnTheServer, InitDbAndTheHostOpenTheServersDatabaseWithThePasswordOfTheSettings)
{
    const QProcessEnvironment environment = testserver::kobriEnvironment();
    // --empty with --substituir rebuilds the schemas whatever the database held before. The count
    // check then requires exactly one row in config_kobri.
    const KobriRun init =
        runKobri({"init-db", "--db", testserver::testDatabaseUri(), "--empty", "--substituir"}, environment);
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_EQ(runKobri({"sql", "--db", testserver::testDatabaseUri(), "select count(*) n from kobri.config_kobri"},
                       environment)
                  .out.toStdString(),
              "N\n1\n");

    // The temporary directory removes the screenshot when the test ends.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("host.png"));
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QDir(qEnvironmentVariable("KOBRI_BIN_DIR")).filePath(QStringLiteral("kobri-host")),
               {QStringLiteral("--db"), testserver::testDatabaseUri(), QStringLiteral("--screenshot"), picture});
    // The 60 second limit makes a host that stays open, for example one showing a dialog, fail the
    // test instead of hanging it.
    ASSERT_TRUE(host.waitForFinished(60000)) << "kobri-host did not end (an error message waits for an answer?)";
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    // QImage of a missing or unreadable file is null with width 0, so this passes only if a real
    // image was written.
    EXPECT_GT(QImage(picture).width(), 0) << "the host's window was not saved";
}

TEST(KobriOnTheServer, InitDbLeavesAServersHostDataAloneUnlessToldToReplaceThem)
{
    const QProcessEnvironment environment = testserver::kobriEnvironment();
    const QString uri = testserver::testDatabaseUri();
    ASSERT_EQ(runKobri({"init-db", "--db", uri, "--empty", "--substituir"}, environment).exitCode, 0);
    const QStringList configCount = {"sql", "--db", uri, "select count(*) n from kobri.config_kobri"};
    ASSERT_EQ(runKobri({"sql", "--db", uri, "delete from kobri.config_kobri"}, environment).exitCode, 0);

    const KobriRun refused = runKobri({"init-db", "--db", uri, "--empty"}, environment);
    // Without --substituir, init-db on a database that already has the schemas must stop with exit
    // code 2.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("já tem os esquemas do sistema"))) << refused.err.toStdString();
    EXPECT_EQ(runKobri(configCount, environment).out.toStdString(), "N\n0\n") << "the refused run changed the data";

    const KobriRun replaced = runKobri({"init-db", "--db", uri, "--empty", "--substituir"}, environment);
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_EQ(runKobri(configCount, environment).out.toStdString(), "N\n1\n");
}

// A server prepared by an older build lacks the newest of the functions the translated statements call, and one
// whose dialect schema was dropped has none; the first sessions of this build make them anew, also when several start
// at the same moment, and none of them prints the server's notices about it.
TEST(KobriOnTheServer, SessionsStartingTogetherBringTheServersDialectFunctionsUpToDateSilently)
{
    const QProcessEnvironment environment = testserver::kobriEnvironment();
    const QString uri = testserver::testDatabaseUri();
    // The database is rebuilt once, before the cases. The third case then drops the schema that
    // the second case's sessions recreated, checking that the rebuild works more than once.
    ASSERT_EQ(runKobri({"init-db", "--db", uri, "--empty", "--substituir"}, environment).exitCode, 0);
    const struct {
        const char* server;
        const char* change;
    } cases[] = {
        {"older build", "DROP FUNCTION kobri_dialect.ora_in_days(timestamp, timestamp, timestamp);"
                        "COMMENT ON SCHEMA kobri_dialect IS NULL"},
        {"dialect dropped", "DROP SCHEMA kobri_dialect CASCADE"},
        {"dialect dropped again", "DROP SCHEMA kobri_dialect CASCADE"},
    };
    for (const auto& c : cases) {
        {
            QSqlDatabase db = testserver::openDatabase(QStringLiteral("antiga"), QStringLiteral("kobri_testes"));
            QSqlQuery older(db);
            ASSERT_TRUE(older.exec(QString::fromUtf8(c.change))) << older.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("antiga"));

        std::vector<std::unique_ptr<QProcess>> sessions;
        // All four processes are started before any is waited on, so their sessions race to
        // recreate the missing functions.
        for (int i = 0; i < 4; ++i) {
            auto& session = sessions.emplace_back(std::make_unique<QProcess>());
            session->setProcessEnvironment(environment);
            session->start(
                QDir(qEnvironmentVariable("KOBRI_BIN_DIR")).filePath(QStringLiteral("kobri")),
                {QStringLiteral("sql"), QStringLiteral("--db"), uri, QStringLiteral("--param"),
                 QStringLiteral("de=date:2024-03-05"),
                 QStringLiteral("select count(*) n from kobri_ven.romaneio where trunc(data) between :de and :de")});
        }
        for (const auto& session : sessions) {
            ASSERT_TRUE(session->waitForFinished(60000)) << c.server;
            EXPECT_EQ(session->exitCode(), 0) << c.server;
            // stderr must be completely empty, so any server notice that reaches a session during
            // the repair fails the test.
            EXPECT_EQ(session->readAllStandardError().toStdString(), "") << c.server;
            // After an --empty init, romaneio has no rows, so every session must print a count of
            // 0.
            EXPECT_EQ(session->readAllStandardOutput().toStdString(), "N\n0\n") << c.server;
        }
    }
}

/// The consultations waiting on the server for the loads table, as a connection of the test's own sees them.
int consultationsWaitingForTheLoads(const QSqlDatabase& observer)
{
    // This counts backends in pg_stat_activity that are active, waiting on a Lock and running text
    // that mentions romaneio. The observer's own backend is excluded, because this query's text
    // also contains romaneio. If no row can be read, it returns -1, which matches neither 0 nor 1
    // in the callers.
    QSqlQuery q(observer);
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
                                      "AND wait_event_type = 'Lock' AND query ILIKE '%romaneio%' "
                                      "AND pid <> pg_backend_pid()")))
        << q.lastError().text().toStdString();
    return q.next() ? q.value(0).toInt() : -1;
}

/// A consultation that waits for a table another session holds runs on the server until someone stops it.
class StoppedConsultation : public ::testing::TestWithParam<int> {};

TEST_P(StoppedConsultation, CancelsTheServersStatementLeavesNoFileAndExitsWith130)
{
    const QProcessEnvironment environment = testserver::kobriEnvironment();
    const QString uri = testserver::testDatabaseUri();
    ASSERT_EQ(runKobri({"init-db", "--db", uri, "--empty", "--substituir"}, environment).exitCode, 0);
    // These are two separate connections: holder keeps the table locked, and observer watches the
    // server without being blocked by that lock.
    QSqlDatabase holder = testserver::openDatabase(QStringLiteral("bloqueio"), QStringLiteral("kobri_testes"));
    QSqlDatabase observer = testserver::openDatabase(QStringLiteral("observador"), QStringLiteral("kobri_testes"));
    // PostgreSQL accepts LOCK TABLE only inside a transaction block. The ACCESS EXCLUSIVE lock
    // then blocks every read of romaneio until rollback.
    ASSERT_TRUE(holder.transaction());
    QSqlQuery lock(holder);
    ASSERT_TRUE(lock.exec(QStringLiteral("LOCK TABLE kobri_ven.romaneio IN ACCESS EXCLUSIVE MODE")))
        << lock.lastError().text().toStdString();

    QTemporaryDir dir;
    QProcess kobri;
    kobri.setProcessEnvironment(environment);
    kobri.start(QDir(qEnvironmentVariable("KOBRI_BIN_DIR")).filePath(QStringLiteral("kobri")),
                {QStringLiteral("consulta"), QStringLiteral("--db"), uri, QStringLiteral("--empresa"), QStringLiteral("0"),
                 QStringLiteral("--de"), QStringLiteral("01/01/2024"), QStringLiteral("--ate"),
                 QStringLiteral("31/12/2024"), QStringLiteral("--saida"), dir.filePath(QStringLiteral("cargas.csv"))});
    QElapsedTimer waited;
    waited.start();
    // The loop polls every 20 ms, for at most 30 s, until kobri's statement shows up as blocked.
    // The assert then requires exactly one such backend before the signal is sent.
    while (consultationsWaitingForTheLoads(observer) == 0 && waited.elapsed() < 30000)
        QThread::msleep(20);
    ASSERT_EQ(consultationsWaitingForTheLoads(observer), 1) << kobri.readAllStandardError().toStdString();

    ::kill(pid_t(kobri.processId()), GetParam());
    // After the SIGINT or SIGTERM sent just above (the test parameter), kobri must end within 10 s
    // with a normal exit and code 130. It may not be killed by the signal.
    ASSERT_TRUE(kobri.waitForFinished(10000));
    EXPECT_EQ(kobri.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kobri.exitCode(), 130);
    EXPECT_EQ(QString::fromUtf8(kobri.readAllStandardError()), QStringLiteral("Consulta cancelada.\n"));
    // The output directory must be empty, hidden entries included, so neither cargas.csv nor a
    // partial file beside it may remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // Still holding the table: a statement the server had kept for nobody would be waiting for it yet.
    EXPECT_EQ(consultationsWaitingForTheLoads(observer), 0);
    // Rolling back releases the lock. Both handles are then emptied, so removeDatabase finds
    // neither connection in use.
    holder.rollback();
    holder = observer = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bloqueio"));
    QSqlDatabase::removeDatabase(QStringLiteral("observador"));
}

// The test runs once per signal, and the name generator gives each instance a readable suffix.
INSTANTIATE_TEST_SUITE_P(BySignal, StoppedConsultation, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

} // namespace
