// The faults an operator meets with `kobri`, each told in Portuguese with what to do, the technical text after it:
// a damaged file, a database of another system, a folder or a file the user may not read, a broken settings file, a
// control character in the server's address, a folder init-db cannot write or a size limit it meets, a statement the
// dialect refuses.
#include "KobriProcess.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace writefailure;

namespace {

/// The demo database, empty, made once with `kobri init-db`, in a folder every account may read.
class KobriMessages : public ::testing::Test {
protected:
    // Runs once before the suite's tests, so each test reads the same empty demo made by the
    // program itself; if init-db fails, the suite stops with the program's own error text.
    static void SetUpTestSuite()
    {
        dataDir = new QTemporaryDir;
        // Mode 0755 lets the unprivileged account of later tests enter the folder and reach the
        // demo file and its copies.
        setMode(dataDir->path(), 0755);
        const KobriRun init = runKobri({"init-db", "--db", demo(), "--empty"});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
        // Makes the demo readable by every account, which the copies and the unprivileged runs
        // rely on.
        setMode(demo(), 0644);
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the folder and the demo database with it; resetting
        // the pointer leaves no dangling value for a later SetUpTestSuite.
        delete dataDir;
        dataDir = nullptr;
    }
    static QString demo() { return dataDir->filePath(QStringLiteral("demo.db")); }

    /// A copy of the demo database in this test's folder.
    QString copyOfDemo(const char* name) const
    {
        // If the copy fails, the expectation reports it but the path is still returned, so the
        // test goes on and fails at its own check.
        const QString copy = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(demo(), copy));
        return copy;
    }
    static QStringList query(const QString& db)
    {
        // Company 1 and January 2025 for every database path, so the cases differ only in the file
        // given.
        return {"consulta", "--db", db, "--empresa", "1", "--de", "01/01/2025", "--ate", "31/01/2025"};
    }

    static QTemporaryDir* dataDir;
    // gtest builds a new fixture for each test, so each test gets a fresh folder that is removed
    // with it.
    QTemporaryDir dir;
};

QTemporaryDir* KobriMessages::dataDir = nullptr;

/// A failed run: status @p status, the Portuguese text, and the technical text on a line of its own after it.
void expectTold(const KobriRun& run, const QString& told, const QString& technical = {}, int status = 1)
{
    EXPECT_EQ(run.exitCode, status);
    EXPECT_TRUE(run.err.contains(told)) << run.err.toStdString();
    if (!technical.isEmpty()) {
        // Checks the order told, then the marker, then technical. If the marker is missing,
        // indexOf gives -1, and -1 is not greater than the position of a found told, so the check
        // fails.
        const qsizetype detail = run.err.indexOf(QStringLiteral("\nDetalhe técnico: "));
        EXPECT_GT(detail, run.err.indexOf(told)) << run.err.toStdString();
        EXPECT_GT(run.err.indexOf(technical), detail) << run.err.toStdString();
    }
}

TEST_F(KobriMessages, ADamagedFileAndAFileOfAnotherSystem)
{
    const QString damaged = copyOfDemo("danificado.db");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(100); // the first page's tree, after the file's header
        // Fills 8000 bytes from offset 100 with one repeated byte and leaves the header intact.
        // The file still opens as SQLite and fails only when its pages are read.
        file.write(QByteArray(8000, '\x5a'));
    }
    expectTold(runKobri(query(damaged)), QStringLiteral("O arquivo do banco de dados está danificado"),
               QStringLiteral("database disk image is malformed"));

    const QString foreign = dir.filePath(QStringLiteral("outro-sistema.db"));
    {
        // The connection named "outro" stays apart from Qt's default connection. The inner scope
        // ends db before removeDatabase is called below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outro"));
        db.setDatabaseName(foreign);
        ASSERT_TRUE(db.open());
        // Gives a valid SQLite file with none of kobri's tables, so the program reports a table it
        // cannot find.
        QSqlQuery(db).exec(QStringLiteral("create table clientes (codigo integer)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outro"));
    expectTold(runKobri(query(foreign)), QStringLiteral("é o banco de outro sistema ou de outra versão"),
               QStringLiteral("ORA-00942"));
}

TEST_F(KobriMessages, AFolderOrAFileTheUserMayNotRead)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("fechada")));
    const QString closedFolder = dir.filePath(QStringLiteral("fechada"));
    ASSERT_TRUE(QFile::copy(demo(), closedFolder + QStringLiteral("/demo.db")));
    // Mode 0700 on the folder keeps other accounts from reaching the readable copy inside, which
    // gives the "chegar" message. The 0600 file in the open folder gives the "ler" message
    // instead.
    setMode(closedFolder, 0700);
    setMode(dir.path(), 0755);
    const QString closedFile = copyOfDemo("fechado.db");
    setMode(closedFile, 0600);
    KobriStart start;
    // The run takes the unprivileged account, so the mode bits set above apply to it.
    start.limits.unprivileged = true;
    expectTold(runKobri(query(closedFolder + QStringLiteral("/demo.db")), start),
               QStringLiteral("Sem permissão para chegar ao banco de dados"));
    expectTold(runKobri(query(closedFile), start), QStringLiteral("Sem permissão para ler o banco de dados"));
}

TEST_F(KobriMessages, InitDbWhereItCannotWrite)
{
    // Mode 0755 leaves the folder unwritable for the unprivileged run, so it cannot create
    // novo.db.
    setMode(dir.path(), 0755);
    KobriStart start;
    start.limits.unprivileged = true;
    expectTold(runKobri({"init-db", "--db", dir.filePath(QStringLiteral("novo.db")), "--empty"}, start),
               QStringLiteral("Não foi possível gravar o arquivo \"%1\": permissão negada.")
                   .arg(dir.filePath(QStringLiteral("novo.db"))));
    // Runs with the tests' own account, so a missing parent folder is told apart from a permission
    // refusal.
    expectTold(runKobri({"init-db", "--db", dir.filePath(QStringLiteral("falta/novo.db")), "--empty"}),
               QStringLiteral("a pasta não existe."));
    KobriStart limited;
    // A 40 KiB file size limit makes init-db fail mid-write; the program reports this as a disk
    // I/O error.
    limited.limits.fileSize = 40 * 1024;
    expectTold(runKobri({"init-db", "--db", dir.filePath(QStringLiteral("novo.db")), "--empty"}, limited),
               QStringLiteral("Não foi possível gravar ou ler o disco: falta espaço livre, o arquivo passou do tamanho "
                              "máximo permitido"),
               QStringLiteral("disk I/O error"));
    // After all three failed runs, no database, journal or other file may remain in the folder.
    EXPECT_EQ(entriesOf(dir.path()), QStringList{}) << "nothing of the runs left";
}

TEST_F(KobriMessages, ASettingsFileWithABrokenSectionHeaderNamesTheLine)
{
    const QString settings = dir.filePath(QStringLiteral("kobripatch.ini"));
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("; servidor da filial\n[database\ndriver=ORACLE\npassword=NaoMostrar42\n");
    }
    setMode(settings, 0600);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KOBRI_SETTINGS"), settings);
    environment.remove(QStringLiteral("KOBRI_DB_PASSWORD"));
    const KobriRun run =
        runKobri({"sql", "--db", "postgresql://kobri@127.0.0.1:1/kobri", "select 1 from dual"}, environment);
    expectTold(run, QStringLiteral("cabeçalho de seção malformado na linha 2 ([database)"));
    EXPECT_FALSE(run.err.contains(QStringLiteral("NaoMostrar42")));
}

TEST_F(KobriMessages, AControlCharacterInTheServersAddressIsRefusedAndNotPrinted)
{
    // %00 and %0A are a percent-encoded NUL and line feed in the database name.
    for (const char* address : {"postgresql://kobri@127.0.0.1:1/ban%00co", "postgresql://kobri@127.0.0.1:1/ban%0Aco"}) {
        SCOPED_TRACE(address);
        const KobriRun run = runKobri({"sql", "--db", address, "select 1 from dual"});
        expectTold(run, QStringLiteral("tem um caractere de controle"));
        EXPECT_FALSE(run.err.contains(QChar(0)));
        // Neither character reaches the output: the whole message is exactly one line.
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    }
}

TEST_F(KobriMessages, AStatementTheDialectRefuses)
{
    expectTold(runKobri({"sql", "--db", demo(), "select level from dual connect by level < 3"}),
               QStringLiteral("O comando SQL tem um erro ou usa algo que o banco de dados não sabe executar"),
               QStringLiteral("Oracle dialect:"));
}

} // namespace
