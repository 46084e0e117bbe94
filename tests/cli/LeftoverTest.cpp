// What runs of `kobri` killed halfway leave beside their target (the new file, and an embedded database's -wal and
// -shm) is removed by the next run of the same command on the same target; the file of a run still in progress stays.
#include "KobriProcess.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

using writefailure::entriesOf;

namespace {

/// The files a run writes beside @p target: ".NAME.XXXXXX" and its companions.
QStringList besideFiles(const QString& target)
{
    const QString prefix = QStringLiteral(".%1.").arg(QFileInfo(target).fileName());
    return entriesOf(QFileInfo(target).absolutePath())
        .filter(QRegularExpression(u'^' + QRegularExpression::escape(prefix)));
}

/// Whether the process @p pid holds a whole-file lock (flock), as the kernel lists them.
bool holdsLock(pid_t pid)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QRegularExpression own(QStringLiteral("^\\d+: FLOCK +ADVISORY +WRITE +%1 ").arg(pid),
                                 QRegularExpression::MultilineOption);
    return QString::fromLatin1(locks.readAll()).contains(own);
}

/**
 * Starts `kobri` with @p args and stops it (SIGSTOP) as soon as it creates its new file beside @p target, before it
 * writes much into it. Fails the test when no such file appears within a minute.
 */
std::unique_ptr<QProcess> startAndStopAtItsNewFile(const QStringList& args, const QString& target)
{
    const int watch = ::inotify_init1(IN_CLOEXEC);
    EXPECT_GE(::inotify_add_watch(watch, QFile::encodeName(QFileInfo(target).absolutePath()).constData(), IN_CREATE),
              0);
    auto process = std::make_unique<QProcess>();
    process->start(kobriProgram(), args);
    EXPECT_TRUE(process->waitForStarted());
    const QByteArray prefix = '.' + QFile::encodeName(QFileInfo(target).fileName()) + '.';
    bool stopped = false;
    pollfd ready{watch, POLLIN, 0};
    while (!stopped && ::poll(&ready, 1, 60000) == 1) {
        alignas(inotify_event) char events[4096];
        const ssize_t length = ::read(watch, events, sizeof events);
        for (ssize_t at = 0; at < length && !stopped;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && QByteArray(event->name).startsWith(prefix))
                stopped = ::kill(pid_t(process->processId()), SIGSTOP) == 0;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    EXPECT_TRUE(stopped) << "kobri " << args.join(' ').toStdString() << " made no file beside its target";
    // Stopped between creating the file and locking it, it would rightly look like a leftover: let it take the lock.
    for (int i = 0; stopped && i < 1000 && !holdsLock(pid_t(process->processId())); ++i) {
        ::kill(pid_t(process->processId()), SIGCONT);
        QThread::usleep(100);
        ::kill(pid_t(process->processId()), SIGSTOP);
    }
    return process;
}

void kill(QProcess& process)
{
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished();
}

void resume(QProcess& process)
{
    ::kill(pid_t(process.processId()), SIGCONT);
}

/// The demo database of one year ending 31/12/2025, made once with `kobri init-db`.
class KobriLeftovers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dataDir = new QTemporaryDir;
        const KobriRun init = runKobri({"init-db", "--db", demo(), "--scale", "1", "--hoje", "31/12/2025"});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete dataDir;
        dataDir = nullptr;
    }
    static QString demo() { return dataDir->filePath(QStringLiteral("demo.db")); }

    QString target(const char* name) const { return out.filePath(QString::fromLatin1(name)); }
    static QStringList exportTo(const QString& target)
    {
        return {"consulta", "--db",       demo(),      "--empresa", "0",       "--de", "01/01/2025",
                "--ate",    "31/12/2025", "--formato", "xlsx",      "--saida", target};
    }

    static QTemporaryDir* dataDir;
    QTemporaryDir out;
};

QTemporaryDir* KobriLeftovers::dataDir = nullptr;

TEST_F(KobriLeftovers, AKilledInitDbLeavesFilesThatTheNextInitDbOfTheSameTargetRemoves)
{
    const QString db = target("novo.db");
    const QStringList args = {"init-db", "--db", db, "--scale", "2", "--hoje", "31/12/2025"};
    const auto run = startAndStopAtItsNewFile(args, db);
    resume(*run);
    for (int i = 0; i < 6000 && besideFiles(db).filter(QStringLiteral("-wal")).isEmpty(); ++i)
        QThread::msleep(10);
    kill(*run);
    ASSERT_EQ(besideFiles(db).size(), 3) << besideFiles(db).join(' ').toStdString(); // the file, -wal and -shm
    ASSERT_FALSE(QFileInfo::exists(db));

    const KobriRun next = runKobri({"init-db", "--db", db, "--empty"});
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_EQ(entriesOf(out.path()), QStringList{"novo.db"});
}

TEST_F(KobriLeftovers, AKilledExportLeavesAFileThatTheNextExportOfTheSameTargetRemoves)
{
    const QString xlsx = target("cargas.xlsx");
    const QString other = target("outras.xlsx");
    auto first = startAndStopAtItsNewFile(exportTo(xlsx), xlsx);
    auto second = startAndStopAtItsNewFile(exportTo(other), other);
    kill(*first);
    kill(*second);
    ASSERT_EQ(besideFiles(xlsx).size(), 1);

    const KobriRun next = runKobri(exportTo(xlsx));
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_TRUE(besideFiles(xlsx).isEmpty());
    EXPECT_EQ(besideFiles(other).size(), 1) << "another target's leftover waits for a run on that target";
}

TEST_F(KobriLeftovers, TheFileOfARunInProgressStays)
{
    const QString xlsx = target("cargas.xlsx");
    const auto export1 = startAndStopAtItsNewFile(exportTo(xlsx), xlsx);
    const QStringList inProgress = besideFiles(xlsx);
    ASSERT_EQ(inProgress.size(), 1);
    const KobriRun meanwhile = runKobri(exportTo(xlsx));
    EXPECT_EQ(meanwhile.exitCode, 0) << meanwhile.err.toStdString();
    EXPECT_EQ(besideFiles(xlsx), inProgress);
    resume(*export1);
    ASSERT_TRUE(export1->waitForFinished(120000));
    EXPECT_EQ(export1->exitCode(), 0) << export1->readAllStandardError().toStdString();
    EXPECT_EQ(entriesOf(out.path()), QStringList{"cargas.xlsx"});

    const QString db = target("novo.db");
    const auto init1 = startAndStopAtItsNewFile({"init-db", "--db", db, "--empty"}, db);
    const QStringList building = besideFiles(db);
    const KobriRun same = runKobri({"init-db", "--db", db, "--empty"});
    EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_EQ(besideFiles(db), building);
    kill(*init1);
}

} // namespace
