/*
 * Opens an existing embedded file as connection "kobri", registers it and attaches a "Data_Base"
 * component. The destructor releases these in reverse, closing the Qt connection before removing
 * it.
 */
#include "EmbeddedSession.h"

#include "HostDatabase.h"

#include <QSqlDatabase>

EmbeddedSession::EmbeddedSession(const QString& path, const QString& user) : m_connectionName(QStringLiteral("kobri"))
{
    kobri::hostdb::open(path, user, m_connectionName, false);
    m_handle = kobri::db::Session::instance().registerConnection(m_connectionName);
    m_database = std::make_unique<kobri::db::Database>(QStringLiteral("Data_Base"));
    m_database->attach(m_handle);
}

EmbeddedSession::~EmbeddedSession()
{
    m_database.reset();
    kobri::db::Session::instance().unregisterConnection(m_handle);
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}
