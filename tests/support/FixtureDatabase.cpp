#include "FixtureDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/sqlite/SqliteConnection.h"

namespace {
int fixtureCount = 0;
}

FixtureDatabase::FixtureDatabase() : m_name(QStringLiteral("fixture-%1").arg(++fixtureCount))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path());
    db.setUserName(QStringLiteral("kobri"));
    if (!db.open())
        ADD_FAILURE() << db.lastError().text().toStdString();
    m_handle = kobri::db::Session::instance().registerConnection(m_name);
    m_database = std::make_unique<kobri::db::Database>(QStringLiteral("Data_Base"));
    m_database->attach(m_handle);
}

FixtureDatabase::~FixtureDatabase()
{
    m_database.reset();
    kobri::db::Session::instance().unregisterConnection(m_handle);
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QString FixtureDatabase::path() const
{
    return m_dir.filePath(QStringLiteral("fixture.db"));
}

QSqlDatabase FixtureDatabase::connection() const
{
    return QSqlDatabase::database(m_name, false);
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
