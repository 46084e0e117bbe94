/*
 * Maps handles to Qt connection names in one process-wide registry, each entry also holding a
 * statement connection made on first request. Every registration takes a new handle, even for a
 * name already registered, and unregistering drops the entry's statement connection with it.
 */
#include "db/Session.h"

#include "db/Connection.h"
#include "db/DbError.h"

namespace kobri::db {

Session& Session::instance()
{
    static Session session;
    return session;
}

Handle Session::registerConnection(const QString& connectionName)
{
    const Handle handle = m_next;
    m_next += 0x10;
    m_connections.insert(handle, {connectionName, nullptr});
    return handle;
}

void Session::unregisterConnection(Handle handle)
{
    m_connections.remove(handle);
}

bool Session::knows(Handle handle) const
{
    return m_connections.contains(handle);
}

QSqlDatabase Session::connection(Handle handle) const
{
    const auto it = m_connections.constFind(handle);
    if (it == m_connections.cend())
        throw DbError(QStringLiteral("Invalid database handle: the session \"Default\" has no connection %1")
                          .arg(handle, 0, 16));
    // With false, the named connection is returned without being opened.
    return QSqlDatabase::database(it->connectionName, false);
}

std::shared_ptr<Connection> Session::statementConnection(Handle handle)
{
    const QSqlDatabase db = connection(handle);
    // connection() has already thrown for an unknown handle, so operator[] finds the entry here
    // rather than inserting one.
    std::shared_ptr<Connection>& statements = m_connections[handle].statements;
    if (!statements)
        statements = Connection::over(db);
    return statements;
}

} // namespace kobri::db
