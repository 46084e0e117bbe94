#pragma once

#include "db/AttachedConnection.h"

#include <QString>

/**
 * @brief The command line's database: the embedded host database file or the host database on a PostgreSQL
 * server (see DatabaseAddress), opened as the session user and attached as the host attaches its own, so that the
 * library's statements run as they do in the host.
 */
class CommandSession {
public:
    /// @param db the value of --db; @param user the value of --usuario, empty when absent.
    /// @throws kobri::Error for a wrong address; kobri::db::DbError when the database cannot be opened (for a file see
    /// hostdb::open).
    CommandSession(const QString& db, const QString& user);

private:
    kobri::db::AttachedConnection m_connection;
};
