// `kobri` writing where another account may plant symbolic links: a folder anyone may write to whose files only their
// owners may remove (mode 1777, as /tmp). A link is followed only where the kernel's guard for such folders would
// follow it; any other is refused with a message, and the file it names stays as it was (or is not created). A file
// replaced keeps its owner, group and mode. Two accounts: the tests' own (root) and nobody.
#include "KobriProcess.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace writefailure;

namespace {

const QByteArray secret = "segredo de root\n";

struct stat statusOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Runs @p step in a child process that has taken the account @p uid (its group too). @returns whether it worked.
template <typename Step> bool asAccount(uid_t uid, Step step)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::setgid(uid) == 0 && ::setuid(uid) == 0 && step() ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Makes the symbolic link @p link to @p target as the account @p uid.
void plantLink(uid_t uid, const QString& target, const QString& link)
{
    const QByteArray from = QFile::encodeName(target);
    const QByteArray at = QFile::encodeName(link);
    ASSERT_TRUE(asAccount(uid, [&] { return ::symlink(from.constData(), at.constData()) == 0; }))
        << "symlink as " << uid << ": " << link.toStdString();
}

void writeFile(const QString& path, const QByteArray& bytes, int mode, uid_t owner = 0)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    setMode(path, mode);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner, owner), 0);
}

/// One command that writes a file the user names.
struct Writer {
    const char* name;
    const char* extension;
    QStringList (*arguments)(const QString& target);
};

/// The demo database of one year ending 31/12/2025 and one bill of it to print; a folder anyone may write to
/// (publica, 1777, root's) beside root's own files.
class KobriSharedFolder : public ::testing::TestWithParam<Writer> {
public:
    static QStringList consulta(const QString& target)
    {
        return {"consulta",   "--db",  demo(),       "--empresa", "3",   "--de",
                "01/01/2025", "--ate", "31/12/2025", "--saida",   target};
    }
    static QStringList spreadsheet(const QString& target)
    {
        return consulta(target) + QStringList{"--formato", "xlsx"};
    }
    static QStringList imprime(const QString& target)
    {
        return {"imprime-ctrc", "--db",  demo(),       "--layout", "dastrine", "--empresa", "3",   "--de",
                "01/01/2025",   "--ate", "31/12/2025", "--ctrc",   bill,       "--saida",   target};
    }
    static QStringList initDb(const QString& target) { return {"init-db", "--db", target, "--empty"}; }

protected:
    static QString demo() { return dataDir->filePath(QStringLiteral("demo.db")); }
    static void SetUpTestSuite()
    {
        ASSERT_EQ(::geteuid(), 0u) << "the tests of two accounts run as root";
        dataDir = new QTemporaryDir;
        const KobriRun init = runKobri({"init-db", "--db", demo(), "--scale", "1", "--hoje", "31/12/2025"});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
        const KobriRun first = runKobri({"sql", "--db", demo(),
                                         "select numero_ctrc from kobri_pec.frete_ctrc where codigo_empresa = 3 and "
                                         "situacao in ('P', 'I', 'C') and rownum = 1"});
        bill = first.out.section(u'\n', 1, 1);
        ASSERT_FALSE(bill.isEmpty()) << first.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete dataDir;
        dataDir = nullptr;
    }
    void SetUp() override
    {
        setMode(base.path(), 0755);
        ASSERT_TRUE(QDir(base.path()).mkdir(QStringLiteral("publica")));
        setMode(shared(), 01777);
    }

    QString shared() const { return base.filePath(QStringLiteral("publica")); }
    QString inShared() const { return shared() + QStringLiteral("/saida") + QLatin1String(GetParam().extension); }
    QString own(const char* name) const { return base.filePath(QString::fromLatin1(name)); }
    KobriRun write(const QString& target) const { return runKobri(GetParam().arguments(target)); }

    static QTemporaryDir* dataDir;
    static QString bill;
    QTemporaryDir base;
};

QTemporaryDir* KobriSharedFolder::dataDir = nullptr;
QString KobriSharedFolder::bill;

const Writer writers[] = {
    {"ConsultaCsv", ".csv", &KobriSharedFolder::consulta},
    {"ConsultaXlsx", ".xlsx", &KobriSharedFolder::spreadsheet},
    {"ImprimeCtrc", ".txt", &KobriSharedFolder::imprime},
    {"InitDb", ".db", &KobriSharedFolder::initDb},
};

const QString refusal = QStringLiteral("é um link simbólico de outro usuário numa pasta de uso comum");

TEST_P(KobriSharedFolder, ALinkOfAnotherAccountIsRefusedAndTheFileItNamesIsUntouched)
{
    writeFile(own("segredo"), secret, 0600);
    plantLink(unprivilegedUid(), own("segredo"), inShared());
    const KobriRun run = write(inShared());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(refusal)) << run.err.toStdString();
    EXPECT_EQ(contents(own("segredo")), secret);
    EXPECT_EQ(statusOf(own("segredo")).st_mode & 07777, 0600u);
    EXPECT_EQ(statusOf(own("segredo")).st_uid, 0u);
    EXPECT_TRUE(QFileInfo(inShared()).isSymLink());
    EXPECT_EQ(entriesOf(shared()), QStringList{QFileInfo(inShared()).fileName()});
}

TEST_P(KobriSharedFolder, ADanglingLinkOfAnotherAccountIsRefusedAndCreatesNothing)
{
    plantLink(unprivilegedUid(), own("novo"), inShared());
    const KobriRun run = write(inShared());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(refusal)) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(own("novo")));
    EXPECT_EQ(entriesOf(base.path()), QStringList{"publica"});
    EXPECT_EQ(entriesOf(shared()), QStringList{QFileInfo(inShared()).fileName()});
}

TEST_P(KobriSharedFolder, LinksTheKernelWouldFollowAreFollowed)
{
    // The user's own link in the shared folder; another account's link in that account's own folder, shared or not.
    const uid_t other = unprivilegedUid();
    ASSERT_TRUE(QDir(base.path()).mkdir(QStringLiteral("dele")));
    ASSERT_TRUE(QDir(base.path()).mkdir(QStringLiteral("dele-publica")));
    for (const char* folder : {"dele", "dele-publica"})
        ASSERT_EQ(::chown(QFile::encodeName(own(folder)).constData(), other, other), 0);
    setMode(own("dele-publica"), 01777);
    const QString name = QStringLiteral("/saida") + QLatin1String(GetParam().extension);
    const struct {
        QString link;
        uid_t owner;
        const char* target;
    } cases[] = {{inShared(), 0, "pelo-link-proprio"},
                 {own("dele") + name, other, "pelo-link-da-pasta-dele"},
                 {own("dele-publica") + name, other, "pelo-link-da-pasta-publica-dele"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        plantLink(c.owner, own(c.target), c.link);
        const KobriRun run = write(c.link);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(QFileInfo(c.link).isSymLink());
        EXPECT_GT(QFileInfo(own(c.target)).size(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, KobriSharedFolder, ::testing::ValuesIn(writers),
                         [](const ::testing::TestParamInfo<Writer>& info) { return info.param.name; });

/// The same demo database, for one export of its own.
class KobriReplacedFile : public KobriSharedFolder {};

TEST_F(KobriReplacedFile, KeepsItsOwnerGroupAndMode)
{
    const QString theirs = own("deles.csv");
    writeFile(theirs, "antes\n", 0640, unprivilegedUid());
    const KobriRun run = runKobri(consulta(theirs));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_NE(contents(theirs), "antes\n");
    EXPECT_EQ(statusOf(theirs).st_uid, unprivilegedUid());
    EXPECT_EQ(statusOf(theirs).st_gid, gid_t(unprivilegedUid()));
    EXPECT_EQ(statusOf(theirs).st_mode & 07777, 0640u);
}

} // namespace
