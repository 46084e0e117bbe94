#pragma once

#include "db/Session.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace kobri::db {

class Database;

/**
 * @brief An open connection handed over as the host hands its own: registered in the session, with the library's
 * "Data_Base" component attached to it, so that the library's statements run on it. For whoever opens the connection
 * itself and stands in for the host (the command line, the tests' fixtures).
 *
 * It owns the connection: when it goes, the component goes, the handle is unregistered, and the connection is closed
 * and removed.
 */
class AttachedConnection {
public:
    /// Takes over the open Qt connection named @p connectionName.
    explicit AttachedConnection(QString connectionName);
    ~AttachedConnection();
    AttachedConnection(const AttachedConnection&) = delete;
    AttachedConnection& operator=(const AttachedConnection&) = delete;

    QSqlDatabase connection() const;
    Handle handle() const { return m_handle; }
    Database& database() { return *m_database; }

private:
    QString m_connectionName;
    Handle m_handle;
    std::unique_ptr<Database> m_database;
};

} // namespace kobri::db
