/*
 * Tests the init-db command that creates a host database file, calling it in-process with its
 * output and error streams captured into strings. The tests check exit codes: 2 for refused
 * arguments or an existing file, 1 for a failed statement and 0 for success. They also check what
 * the messages mention and which files remain in the temporary directory. Fault walking forces a
 * failure at successive statement steps to show that the file appears only when every step
 * succeeds.
 */
#include "FaultWalk.h"
#include "HostDbFixture.h"
#include "InitDbCommand.h"
#include "db/FaultInjection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace kobri;

namespace
{

class InitDbTest : public HostDbFixture
{
protected:
    // Each run starts with empty captures. Flushing before returning makes all streamed text
    // visible in m_out and m_err.
    int run(const QStringList& args)
    {
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out);
        QTextStream err(&m_err);
        const int code = hostdb::initDbCommand(args, out, err);
        out.flush();
        err.flush();
        return code;
    }
    // Every file in the database's directory is listed, hidden ones included, so a leftover
    // temporary file is caught.
    QStringList filesInDir() const
    {
        return QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    }

    QString m_out;
    QString m_err;
};

// Each bad argument list must return 2, name the offending argument or value, and create no file.
// Examples are a missing --db or a --db without a value, a zero or non-numeric scale, an
// impossible day, a date not written day/month/year, and --force.
TEST_F(InitDbTest, BadArgumentsAreRefusedWithoutWritingAnything)
{
    const QString db = path();
    const struct {
        QStringList args;
        const char* mentions;
    } cases[] = {
        {{}, "--db"},
        {{"init-db"}, "--db"},
        {{"--db"}, "--db"},
        {{"--db", db, "--scale"}, "--scale"},
        {{"--db", db, "--scale", "0"}, "0"},
        {{"--db", db, "--scale", "dez"}, "dez"},
        {{"--db", db, "--hoje", "31/02/2024"}, "31/02/2024"},
        {{"--db", db, "--hoje", "2024-03-05"}, "2024-03-05"},
        {{"--db", db, "--force"}, "--force"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(m_err.contains(QString::fromUtf8(c.mentions))) << m_err.toStdString();
        EXPECT_TRUE(filesInDir().isEmpty()) << c.args.join(' ').toStdString();
    }
}

// An existing file makes the command return 2 and name the path. Its bytes are left unchanged and
// no second file appears.
TEST_F(InitDbTest, AnExistingFileIsKept)
{
    QFile existing(path());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("dados do usuário");
    existing.close();

    EXPECT_EQ(run({"init-db", "--db", path(), "--empty"}), 2);
    EXPECT_TRUE(m_err.contains(path()));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("dados do usuário"));
    EXPECT_EQ(filesInDir(), QStringList{"host.db"});
}

TEST_F(InitDbTest, EmptyDatabaseHoldsReferenceRowsAndTheRolePassword)
{
    // The role password is in the environment only for this run. Afterwards SET_ROLE accepts
    // exactly that password and rejects any other with an error beginning ORA-01979.
    qputenv("KOBRI_ROLE_PASSWORD", "SEOGW0FBDOR0IW1EEDGB146556081");
    const int code = run({"init-db", "--db", path(), "--empty", "--hoje", "05/03/2024"});
    qunsetenv("KOBRI_ROLE_PASSWORD");
    ASSERT_EQ(code, 0) << m_err.toStdString();
    EXPECT_TRUE(m_out.contains(path()));
    EXPECT_EQ(filesInDir(), QStringList{"host.db"}) << "no temporary file is left behind";

    QSqlDatabase db = connect();
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM KOBRI_VEN__ROMANEIO").toInt(), 0);
    EXPECT_EQ(scalar(db, "SELECT DUMMY FROM DUAL").toString(), QStringLiteral("X"));
    EXPECT_GT(scalar(db, "SELECT COUNT(*) FROM KOBRI__ERRO_MENSAGEM").toInt(), 10);
    EXPECT_TRUE(scalar(db, "SELECT KOBRI__SET_ROLE('KOBRI_USER', 'SEOGW0FBDOR0IW1EEDGB146556081')").isNull());
    EXPECT_TRUE(errorOf(db, "SELECT KOBRI__SET_ROLE('KOBRI_USER', 'OUTRA')").startsWith("ORA-01979"));
}

TEST_F(InitDbTest, DemoDatabaseEndsOnTheGivenDay)
{
    // Without --empty the demo rows are generated, and the latest load date is the --hoje day.
    ASSERT_EQ(run({"--db", path(), "--hoje", "05/03/2024"}), 0) << m_err.toStdString();
    QSqlDatabase db = connect();
    EXPECT_EQ(scalar(db, "SELECT MAX(SUBSTR(DATA, 1, 10)) FROM KOBRI_VEN__ROMANEIO").toString(),
              QStringLiteral("2024-03-05"));
}

} // namespace

TEST_F(InitDbTest, AFailingStatementAtAnyStepFailsTheCommandAndLeavesNoFile)
{
    const QStringList empty{"--db", path(), "--empty"};
    const QStringList demo{"--db", path(), "--scale", "1", "--hoje", "05/03/2024"};
    int code = 0;
    // When the injected fault was reached, the command must exit 1, report the injection message
    // and leave the directory empty. Otherwise the run passed every step and succeeded, and its
    // file is removed so the next run starts with no file present.
    const auto check = [&](const FaultRun& run) {
        if (run.reached) {
            EXPECT_EQ(code, 1) << "step " << run.step;
            EXPECT_TRUE(m_err.contains(QString::fromLatin1(db::FaultInjection::message()))) << m_err.toStdString();
            EXPECT_EQ(filesInDir(), QStringList()) << "step " << run.step;
        } else {
            EXPECT_EQ(code, 0) << m_err.toStdString();
            EXPECT_EQ(filesInDir(), QStringList{QFileInfo(path()).fileName()});
            QFile::remove(path());
        }
    };
    EXPECT_GE(walkFaults([&] { code = run(empty); }, check), 7); // pragmas, the check for tables, the transaction
    // Seeding takes too many steps to fail each: the failing step grows fourfold per run, over the whole seeding.
    EXPECT_GE(sampleFaults([&] { code = run(demo); }, check, 4), 8);
}
