#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

namespace kobri::db {

/// Opaque handle of a connection registered in the session (0 = no handle).
using Handle = quintptr;

/**
 * @brief The in-process "Default" session: a registry of open connections by handle.
 *
 * The host registers its open Qt Sql connection and passes the handle to the library, whose
 * Database component attaches to it. A handle the session does not know is refused.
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

private:
    Session() = default;
    QHash<Handle, QString> m_connections;
    Handle m_next = 0x4B0001;
};

} // namespace kobri::db
