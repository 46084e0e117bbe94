#include "FixtureDatabase.h"

#include <QSqlError>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/sqlite/SqliteConnection.h"

namespace {

/// Opens a new SQLite file at @p path under a connection name of its own, as the user "kobri". @returns the name.
QString openFile(const QString& path)
{
    static int fixtureCount = 0;
    const QString name = QStringLiteral("fixture-%1").arg(++fixtureCount);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setUserName(QStringLiteral("kobri"));
    if (!db.open())
        ADD_FAILURE() << db.lastError().text().toStdString();
    return name;
}

} // namespace

FixtureDatabase::FixtureDatabase() : m_attached(openFile(path())) {}

QString FixtureDatabase::path() const
{
    return m_dir.filePath(QStringLiteral("fixture.db"));
}

void FixtureDatabase::exec(const QString& sqliteScript)
{
    char* error = nullptr;
    if (sqlite3_exec(kobri::db::sqliteHandle(connection()), sqliteScript.toUtf8().constData(), nullptr, nullptr,
                     &error) != SQLITE_OK) {
        ADD_FAILURE() << "fixture: " << error;
        sqlite3_free(error);
    }
}
