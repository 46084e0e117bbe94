#pragma once

#include "db/Database.h"

#include <QString>
#include <memory>

/**
 * @brief The command line's database: the embedded host database file or the host database on a PostgreSQL
 * server (see DatabaseAddress), opened as the session user, registered in the session and attached to a
 * "Data_Base" component, so that the library's statements run as they do in the host.
 */
class CommandSession {
public:
    /// @param db the value of --db; @param user the value of --usuario, empty when absent.
    /// @throws kobri::Error for a wrong address; kobri::db::DbError when the database cannot be opened (for a file see
    /// hostdb::open).
    CommandSession(const QString& db, const QString& user);
    ~CommandSession();

private:
    QString m_connectionName;
    kobri::db::Handle m_handle = 0;
    std::unique_ptr<kobri::db::Database> m_database;
};
