/*
 * Registers an open Qt connection with the session and attaches a new "Data_Base" component to its
 * handle; the destructor undoes these steps in reverse order.
 */
#include "db/AttachedConnection.h"

#include "db/Database.h"

#include <utility>

namespace kobri::db {

AttachedConnection::AttachedConnection(QString connectionName)
    : m_connectionName(std::move(connectionName)), m_handle(Session::instance().registerConnection(m_connectionName)),
      m_database(std::make_unique<Database>(QStringLiteral("Data_Base")))
{
    m_database->attach(m_handle);
}

AttachedConnection::~AttachedConnection()
{
    // The component goes first, closing its datasets while the handle is still registered and the
    // connection still open.
    m_database.reset();
    Session::instance().unregisterConnection(m_handle);
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase AttachedConnection::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

} // namespace kobri::db
