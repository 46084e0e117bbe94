#pragma once

#include "db/Session.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

namespace kobri::db {

class Query;
class Connection;

/**
 * @brief A named database component (the library's one is "Data_Base").
 *
 * It is either not connected, attached to a connection the session knows (never closed by us), or
 * connected by itself from its NAME=VALUE parameter list, in which case the after-connect callback
 * runs once. Queries find it by name, without regard to letter case.
 */
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString& databaseName, QObject* parent = nullptr);
    ~Database() override;

    /// The component of that name (case-insensitive), or nullptr.
    static Database* find(const QString& databaseName);
    /// The component of that name. @throws DbError when there is none.
    static Database& byName(const QString& databaseName);

    QString databaseName() const { return m_name; }

    /// The parameter list, lines NAME=VALUE.
    QStringList params() const { return m_params; }
    /// Replaces the parameter list. @throws DbError while a handle is attached.
    void setParams(const QStringList& lines);
    /// Splits a text of CR LF (or LF) terminated lines and replaces the list with it.
    void setParamsText(const QString& text);
    /// The value of the first line whose name matches (case-insensitive); empty when missing.
    QString paramValue(const QString& name) const;

    /// Driver used when connecting by itself: "ORACLE" (ODBC, text sent unchanged) or "SQLITE" (embedded).
    QString driverName() const { return m_driverName; }
    void setDriverName(const QString& driver) { m_driverName = driver; }

    /// Attaches to a registered connection; 0 detaches. @throws DbError for a handle the session does not know.
    void attach(Handle handle);
    Handle handle() const { return m_handle; }
    bool isAttached() const { return m_handle != 0; }
    bool isConnected() const;

    /// Runs before the component opens a connection of its own; an error stops the connection.
    std::function<void(Database&)> beforeConnect;
    /// Runs after the component has opened a connection of its own; an error leaves open() with it.
    std::function<void(Database&)> afterConnect;

    /// Runs on every connection a component opens by itself, before the after-connect callback: the embedded host
    /// database installs its server functions there.
    static void setConnectionSetup(std::function<void(QSqlDatabase&)> setup);

    /// Makes sure the component is connected: connects by itself when neither attached nor connected.
    void open();
    /// Closes every dataset, drops a connection of its own and detaches.
    void close();
    void closeDatasets();

    /// The connection the statements run on (opens it when needed).
    Connection& connection();

    // Bookkeeping of the datasets that run on this component (used by Query).
    void registerDataset(Query* q) { m_datasets.insert(q); }
    void unregisterDataset(Query* q) { m_datasets.remove(q); }

private:
    void connectBySelf();

    QString m_name;
    QStringList m_params;
    QString m_driverName = QStringLiteral("ORACLE");
    Handle m_handle = 0;
    std::shared_ptr<Connection> m_connection; ///< the session's for a handle, else its own
    QString m_selfConnectionName;
    QSet<Query*> m_datasets;
};

} // namespace kobri::db
