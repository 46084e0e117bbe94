#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

namespace kobri::hostdb {

class RowTarget;

/**
 * @brief What the host database does the way its engine does it: the embedded file (EmbeddedEngine) or the
 * PostgreSQL server (server::ServerEngine). of() chooses it from the connection; the rest of the host database's code
 * only calls it.
 */
class HostEngine {
public:
    virtual ~HostEngine() = default;

    /// The engine behind an open connection to the host database.
    /// @throws db::DbError for a connection to neither the embedded file nor a PostgreSQL server
    static std::unique_ptr<HostEngine> of(const QSqlDatabase& db);

    /// Creates every table, view and index, and the reference rows, in one transaction.
    /// @throws db::DbError (nothing changes then)
    virtual void createSchema() = 0;
    /// Fills the rows @p generate writes, in one transaction. @throws db::DbError (nothing is kept then)
    virtual void seed(const std::function<void(RowTarget&)>& generate) = 0;
    /// Stores the password of a database role as a salted hash, replacing the one it had. @throws db::DbError
    virtual void setRolePassword(const QString& role, const QString& password) = 0;
};

} // namespace kobri::hostdb
