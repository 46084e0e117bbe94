#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace kobri::db {

class Connection;

/// Opaque handle of a connection registered in the session (0 = no handle).
using Handle = quintptr;

/**
 * @brief The in-process "Default" session: a registry of open connections by handle.
 *
 * The host registers its open Qt Sql connection and passes the handle to the library, whose
 * Database component attaches to it. A handle the session does not know is refused. The session keeps one
 * statement connection per handle for as long as it is registered: the host's own statements and every component
 * attached run on it, and the engine sets the session up once.
 */
class Session {
public:
    static Session& instance();

    /// Registers an open connection (by its Qt connection name) and returns its handle.
    Handle registerConnection(const QString& connectionName);
    void unregisterConnection(Handle handle);
    bool knows(Handle handle) const;
    /// The connection behind a handle. @throws DbError for an unknown handle.
    QSqlDatabase connection(Handle handle) const;
    /// The statements' connection of a handle (Connection::over), made on first use and dropped when the handle is
    /// unregistered. @throws DbError for an unknown handle, and as Connection::over
    std::shared_ptr<Connection> statementConnection(Handle handle);

private:
    struct Registration {
        QString connectionName;
        std::shared_ptr<Connection> statements; ///< made on first use
    };

    Session() = default;

    QHash<Handle, Registration> m_connections;
    Handle m_next = 0x4B0001;
};

} // namespace kobri::db
