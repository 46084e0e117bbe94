// FileSave on the kinds of target a user may name: a symbolic link, a pipe, a folder, and a save given up halfway.
#include "core/FileSave.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using kobri::FileSave;
using namespace writefailure;

namespace
{

// A file that cannot be opened reads as an empty array.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns from the helper only, and the test goes on with the failure
// recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class FileSaveTest : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(FileSaveTest, ALinkStaysALinkAndTheFileItNamesIsReplacedKeepingItsPermissions)
{
    writeFile(path("real.csv"), "antes");
    setMode(path("real.csv"), 0640);
    ASSERT_TRUE(QFile::link(path("real.csv"), path("link.csv")));
    // Saved through the link: the link must stay a link, and the file it names must take the new
    // bytes and keep mode 0640, with no other entry left.
    kobri::saveFile(path("link.csv"), "depois");
    EXPECT_TRUE(QFileInfo(path("link.csv")).isSymLink());
    EXPECT_EQ(contents(path("real.csv")), "depois");
    EXPECT_EQ(modeOf(path("real.csv")), 0640);
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"link.csv", "real.csv"}));
}

TEST_F(FileSaveTest, ASaveGivenUpLeavesTheEarlierFileAndNothingElse)
{
    writeFile(path("saida.txt"), "antes");
    {
        // Destroyed after a write and no other call, so the earlier bytes must remain and nothing
        // may be left beside them.
        FileSave file(path("saida.txt"));
        file.write("metade");
    }
    EXPECT_EQ(contents(path("saida.txt")), "antes");
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"saida.txt"});
}

TEST_F(FileSaveTest, APipeIsWrittenIntoAndStaysAPipe)
{
    const QByteArray fifo = QFile::encodeName(path("fila"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    QByteArray received;
    // Opening a FIFO blocks until its other end is opened, so the reader runs on its own thread
    // while saveFile opens the writing end.
    std::thread reader([&] { received = contents(path("fila")); });
    kobri::saveFile(path("fila"), "pelo cano");
    reader.join();
    EXPECT_EQ(received, "pelo cano");
    struct stat st {};
    // lstat checks the entry itself, not what it names.
    ASSERT_EQ(lstat(fifo.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"fila"});
}

TEST_F(FileSaveTest, AFolderIsNotWrittenOver)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    try {
        // If this returns, ADD_FAILURE records it; only a kobri::Error with exactly this message
        // passes.
        kobri::saveFile(path("pasta"), "x");
        ADD_FAILURE() << "saved over a folder";
    } catch (const kobri::Error& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": o nome é de uma pasta.").arg(path("pasta")));
    }
    EXPECT_TRUE(QFileInfo(path("pasta")).isDir());
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"pasta"});
}

} // namespace
