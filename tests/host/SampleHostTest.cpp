#include <QFileInfo>
#include <QProcess>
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
