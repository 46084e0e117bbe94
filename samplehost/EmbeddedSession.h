#pragma once

#include "db/Database.h"

#include <QString>
#include <memory>

/**
 * @brief The command line's database: the embedded host database opened as the session user, registered in the
 * session and attached to a "Data_Base" component, so that the library's statements run as they do in the host.
 */
class EmbeddedSession {
public:
    /// @throws kobri::db::DbError when the file does not exist, is empty or cannot be opened (see hostdb::open).
    EmbeddedSession(const QString& path, const QString& user);
    ~EmbeddedSession();

private:
    QString m_connectionName;
    kobri::db::Handle m_handle = 0;
    std::unique_ptr<kobri::db::Database> m_database;
};
