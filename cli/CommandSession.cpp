#include "CommandSession.h"

#include "DatabaseAddress.h"
#include "HostDatabase.h"
#include "host/InstallationSettings.h"

namespace {

/// Opens the database that --db names under the command's connection name. @returns that name.
QString openDatabase(const QString& db, const QString& user)
{
    const QString connectionName = QStringLiteral("kobri");
    const DatabaseAddress address = DatabaseAddress::parse(db, user);
    if (address.server)
        address.openServer(InstallationSettings::load().password, connectionName);
    else
        kobri::hostdb::open(address.path, address.user, connectionName, false);
    return connectionName;
}

} // namespace

CommandSession::CommandSession(const QString& db, const QString& user) : m_connection(openDatabase(db, user)) {}
