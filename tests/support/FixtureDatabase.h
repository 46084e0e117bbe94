#pragma once

#include "db/AttachedConnection.h"
#include "db/Database.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

/**
 * @brief A throw-away SQLite database registered in the session and attached to a "Data_Base" component, so
 * that the library's statements run on it as they do in the host. Tables are created in SQLite's own dialect
 * with exec().
 */
class FixtureDatabase {
public:
    FixtureDatabase();

    /// Runs statements written for SQLite directly (fixture set-up); fails the test on error.
    void exec(const QString& sqliteScript);
    QSqlDatabase connection() const { return m_attached.connection(); }
    kobri::db::Handle handle() const { return m_attached.handle(); }
    kobri::db::Database& database() { return m_attached.database(); }
    QString path() const;

private:
    QTemporaryDir m_dir;
    kobri::db::AttachedConnection m_attached;
};
