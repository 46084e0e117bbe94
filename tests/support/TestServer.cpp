/*
 * Asks the scripts/pg helper under KOBRI_SOURCE_DIR for the test cluster's URI and settings. From
 * these it builds database URIs, opens QPSQL connections and prepares the environment kobri runs
 * in against the server.
 */
#include "TestServer.h"

#include "host/InstallationSettings.h"

#include <QProcess>
#include <QSqlError>
#include <QUrl>
#include <gtest/gtest.h>

namespace testserver
{

QString clusterSetting(const QString& command)
{
    QProcess pg;
    pg.start(qEnvironmentVariable("KOBRI_SOURCE_DIR") + QStringLiteral("/scripts/pg"), {command});
    // waitForFinished() with no argument waits Qt's default of 30 seconds.
    pg.waitForFinished();
    EXPECT_EQ(pg.exitCode(), 0) << "scripts/pg " << command.toStdString() << ": run scripts/pg start first\n"
                                << pg.readAllStandardError().toStdString();
    return QString::fromUtf8(pg.readAllStandardOutput()).trimmed();
}

QString testDatabaseUri()
{
    return databaseUri(QStringLiteral("kobri_testes"));
}

QString databaseUri(const QString& name)
{
    QUrl uri(clusterSetting(QStringLiteral("uri")));
    // Only the path changes, so the cluster's host, port and user stay the same and the path
    // becomes the database name.
    uri.setPath(u'/' + name);
    return uri.toString();
}

QSqlDatabase openDatabase(const QString& connectionName, const QString& name)
{
    const QUrl uri(databaseUri(name));
    // KOBRI_SETTINGS is set before InstallationSettings::load() below is called for the password.
    qputenv("KOBRI_SETTINGS", clusterSetting(QStringLiteral("settings")).toUtf8());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(uri.host());
    db.setPort(uri.port());
    db.setUserName(uri.userName());
    // mid(1) drops the path's leading slash, leaving the database name.
    db.setDatabaseName(uri.path().mid(1));
    db.setPassword(InstallationSettings::load().password);
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    return db;
}

QSqlDatabase openTestDatabase(const QString& connectionName)
{
    return openDatabase(connectionName, QStringLiteral("kobri_testes"));
}

QProcessEnvironment kobriEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KOBRI_SETTINGS"), clusterSetting(QStringLiteral("settings")));
    // The child process gets no KOBRI_DB_PASSWORD from the tests' own environment.
    environment.remove(QStringLiteral("KOBRI_DB_PASSWORD"));
    return environment;
}

} // namespace testserver
