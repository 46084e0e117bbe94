#pragma once

#include "db/Session.h"

#include <QString>

/**
 * @brief What the host does on its own connection before it hands it to the plug-in: it leaves the connection
 * parameters in the session table ("*BDE*" + name, in n_value order; no secret goes there) and sets the company
 * its session works in, as the host's login does. The statements run on the connection the session keeps for the
 * registered @p session handle, the one the plug-in's component then attaches to.
 * @throws kobri::Error when a statement fails.
 */
void leaveSessionParameters(kobri::db::Handle session, const QString& serverName, const QString& user);
void setCurrentCompany(kobri::db::Handle session, int company);
