/*
 * Opens the command line's database under the fixed connection name "kobri", either on a
 * PostgreSQL server through Qt's QPSQL driver or from the embedded file. It then registers that
 * connection with the session and attaches a "Data_Base" component to it. The destructor undoes
 * these steps in reverse order.
 */
#include "CommandSession.h"

#include "DatabaseAddress.h"
#include "HostDatabase.h"
#include "db/DbError.h"
#include "host/InstallationSettings.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace {

/// Opens the server's database as the address's account, with the password of the settings or the environment.
void openServer(const DatabaseAddress& address, const QString& connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setDatabaseName(address.database);
    db.setUserName(address.user);
    // The password comes from the installation settings, not from the address.
    db.setPassword(InstallationSettings::load().password);
    if (!db.open())
        throw kobri::db::DbError(QStringLiteral("Não foi possível conectar ao banco %1 em %2:%3 como %4: %5")
                                     .arg(address.database, address.host)
                                     .arg(address.port)
                                     .arg(address.user, db.lastError().databaseText().trimmed()));
}

} // namespace

CommandSession::CommandSession(const QString& db, const QString& user) : m_connectionName(QStringLiteral("kobri"))
{
    const DatabaseAddress address = DatabaseAddress::parse(db, user);
    // The embedded file is opened with its last argument false, as host_main passes when the file
    // already exists.
    if (address.server)
        openServer(address, m_connectionName);
    else
        kobri::hostdb::open(address.path, address.user, m_connectionName, false);
    m_handle = kobri::db::Session::instance().registerConnection(m_connectionName);
    m_database = std::make_unique<kobri::db::Database>(QStringLiteral("Data_Base"));
    m_database->attach(m_handle);
}

CommandSession::~CommandSession()
{
    // The component is released before its handle is unregistered. The Qt connection is closed
    // before removeDatabase, and the temporary handle from database() is gone by the time
    // removeDatabase runs.
    m_database.reset();
    kobri::db::Session::instance().unregisterConnection(m_handle);
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}
