#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The sample host end to end: it creates the database, leaves its parameters in the session table, loads the
// plug-in by path and hands it the connection; the plug-in consumes the parameters in DBSync.
TEST(SampleHost, LoadsThePluginWhichTakesOverTheSessionParameters)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("host.db"));
    const QString picture = dir.filePath(QStringLiteral("host.png"));
    QProcess host;
    host.start(qEnvironmentVariable("KOBRI_BIN_DIR") + QStringLiteral("/kobri-host"),
               {QStringLiteral("--db"), db, QStringLiteral("--screenshot"), picture});
    ASSERT_TRUE(host.waitForFinished(120000));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo(picture).size() > 0);

    {
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        check.setDatabaseName(db);
        ASSERT_TRUE(check.open());
        QSqlQuery q(check);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM KOBRI__KOBRI_SESSION WHERE NAME LIKE '*BDE*%'")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

namespace {
/// The symbols a binary or archive defines, of the kinds given by nm's letters.
QSet<QString> definedSymbols(const QString& path, const QString& kinds)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("--defined-only"), path});
    EXPECT_TRUE(nm.waitForFinished(60000));
    EXPECT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QSet<QString> symbols;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        if (parts.size() == 3 && kinds.contains(parts[1]))
            symbols.insert(parts[2]);
    }
    return symbols;
}
} // namespace

// The stand-in host knows the library as the real host does, by its path and its five exports: none of the
// library's own code (what kobricore holds) may be built into it, or the host would run a second copy of it.
TEST(SampleHost, HoldsNoneOfTheLibrarysOwnCode)
{
    const QSet<QString> library = definedSymbols(QStringLiteral(KOBRICORE_PATH), QStringLiteral("TDBR"));
    ASSERT_FALSE(library.isEmpty());
    const QSet<QString> host = definedSymbols(QStringLiteral(KOBRI_HOST_PATH), QStringLiteral("TtDdBbRrWwVv"));
    ASSERT_FALSE(host.isEmpty());
    const QSet<QString> shared = library & host;
    EXPECT_TRUE(shared.isEmpty()) << QStringList(shared.values()).mid(0, 20).join(u'\n').toStdString();
}
