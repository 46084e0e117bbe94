#include "CommandSession.h"

#include "DatabaseAddress.h"
#include "HostDatabase.h"
#include "host/InstallationSettings.h"

#include <QSqlDatabase>

CommandSession::CommandSession(const QString& db, const QString& user) : m_connectionName(QStringLiteral("kobri"))
{
    const DatabaseAddress address = DatabaseAddress::parse(db, user);
    if (address.server)
        address.openServer(InstallationSettings::load().password, m_connectionName);
    else
        kobri::hostdb::open(address.path, address.user, m_connectionName, false);
    m_handle = kobri::db::Session::instance().registerConnection(m_connectionName);
    m_database = std::make_unique<kobri::db::Database>(QStringLiteral("Data_Base"));
    m_database->attach(m_handle);
}

CommandSession::~CommandSession()
{
    m_database.reset();
    kobri::db::Session::instance().unregisterConnection(m_handle);
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}
