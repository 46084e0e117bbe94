// `kobri` on database files it may not change: a file the user may only read in a folder the user may not write is
// consulted as any other, and a missing or empty file is refused without being created or changed.
#include "KobriProcess.h"
#include "WriteFailure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace writefailure;

namespace
{

/// The SHA-256 of a file's bytes.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    hash.addData(&file);
    return hash.result();
}

/// The queries of every consulting command on @p db, writing files (if any) into @p out.
std::vector<QStringList> queriesOn(const QString& db, const QString& out)
{
    const QStringList period = {"--de", "01/01/2025", "--ate", "31/12/2025"};
    return {
        {"sql", "--db", db, "select count(*) from kobri_ven.romaneio"},
        QStringList{"consulta", "--db", db, "--empresa", "1"} + period,
        QStringList{"consulta", "--db", db, "--empresa", "1", "--formato", "xlsx", "--saida",
                    QDir(out).filePath("cargas.xlsx")} +
            period,
        {"detalhe", "--db", db, "--romaneio", "1"},
    };
}

/// A demo database in WAL mode (as kobri init-db leaves it), in a folder the unprivileged account may only read.
class ReadOnlyDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setMode(dir.path(), 0755);
        folder = dir.filePath(QStringLiteral("somente-leitura"));
        ASSERT_TRUE(QDir().mkdir(folder));
        db = QDir(folder).filePath(QStringLiteral("demo.db"));
        const KobriRun init = runKobri({"init-db", "--db", db, "--scale", "1", "--hoje", "31/12/2025"});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
        ASSERT_EQ(walMode(), 2) << "kobri init-db leaves the file in WAL mode";
        setMode(db, 0444);
        setMode(folder, 0555);
        out = dir.filePath(QStringLiteral("saida"));
        ASSERT_TRUE(QDir().mkdir(out));
        setMode(out, 0777);
    }
    void TearDown() override { setMode(folder, 0755); }

    /// Byte 18 of the header: 2 in WAL mode, 1 with a rollback journal.
    int walMode() const
    {
        QFile file(db);
        return file.open(QIODevice::ReadOnly) ? int(file.read(20).at(18)) : -1;
    }

    QTemporaryDir dir;
    QString folder;
    QString db;
    QString out;
};

TEST_F(ReadOnlyDatabase, AFileTheUserMayOnlyReadIsConsultedAndLeftAsItWas)
{
    const QByteArray before = digestOf(db);
    const KobriRun expected = runKobri(queriesOn(db, out)[1]);
    ASSERT_EQ(expected.exitCode, 0) << expected.err.toStdString();
    ASSERT_GT(expected.out.count(u'\n'), 10);
    KobriStart start;
    start.limits.unprivileged = true;
    for (const QStringList& args : queriesOn(db, out)) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const KobriRun run = runKobri(args, start);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err.toStdString(), "");
    }
    EXPECT_EQ(runKobri(queriesOn(db, out)[1], start).out, expected.out);
    EXPECT_EQ(digestOf(db), before);
    EXPECT_EQ(entriesOf(folder), QStringList{"demo.db"});
    EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath("cargas.xlsx")));
}

TEST(QueryDatabaseFile, AMissingOrEmptyFileIsRefusedAndNeitherCreatedNorChanged)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("vazio.db"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString missing = dir.filePath(QStringLiteral("nao-existe.db"));
    const struct {
        QString db;
        const char* message;
    } cases[] = {{missing, "Banco de dados não encontrado: "}, {empty, "Banco de dados vazio: "}};
    for (const auto& c : cases) {
        for (const QStringList& args : queriesOn(c.db, dir.path())) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const KobriRun run = runKobri(args);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.trimmed().section(u'\n', -1).startsWith(QStringLiteral("kobri: ") +
                                                                        QString::fromUtf8(c.message) + c.db))
                << run.err.toStdString();
        }
    }
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"vazio.db"});
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

} // namespace
