#pragma once

#include "db/Database.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <memory>

/**
 * @brief A throw-away SQLite database registered in the session and attached to a "Data_Base" component, so
 * that the library's statements run on it as they do in the host. Tables are created in SQLite's own dialect
 * with exec().
 */
class FixtureDatabase {
public:
    FixtureDatabase();
    ~FixtureDatabase();

    /// Runs statements written for SQLite directly (fixture set-up); fails the test on error.
    void exec(const QString& sqliteScript);
    QSqlDatabase connection() const;
    kobri::db::Handle handle() const { return m_handle; }
    kobri::db::Database& database() { return *m_database; }
    QString path() const;

private:
    QTemporaryDir m_dir;
    QString m_name;
    kobri::db::Handle m_handle = 0;
    std::unique_ptr<kobri::db::Database> m_database;
};
