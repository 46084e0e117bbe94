#pragma once

#include <QSqlDatabase>
#include <QString>

/**
 * @brief What the host does on its own connection before it hands it to the plug-in: it leaves the connection
 * parameters in the session table ("*BDE*" + name, in n_value order; no secret goes there) and sets the company
 * its session works in, as the host's login does.
 * @throws kobri::Error when a statement fails.
 */
void leaveSessionParameters(QSqlDatabase& db, const QString& serverName, const QString& user);
void setCurrentCompany(QSqlDatabase& db, int company);
