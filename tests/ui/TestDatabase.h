#pragma once

#include "db/Session.h"

#include <QString>
#include <memory>

namespace kobri::db
{
class Database;
}

/// An in-memory embedded database registered in the session, with the component "Data_Base" attached to it.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    /// Runs fixture statements (SQLite text, ';'-separated) directly on the connection.
    void exec(const QString& statements);

private:
    QString m_connectionName;
    kobri::db::Handle m_handle = 0;
    std::unique_ptr<kobri::db::Database> m_database;
};
