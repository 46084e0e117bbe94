#pragma once

#include "EngineDatabase.h"
#include "PluginLibrary.h"
#include "db/Session.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <memory>

/**
 * @brief The plug-in in this process as a host runs it: the demo host database (on the engine in use, EngineDatabase)
 * seeded, opened and registered, the session
 * rows left, the library loaded by path with dlopen and synchronised with DBSync. The test reaches the library
 * only through its five exports and the windows they open; LibExit and the unload come at the end of the run.
 */
class PluginSession {
public:
    /// The year of loads of the demo database ends on this day.
    static QDate demoDay() { return {2026, 6, 30}; }

    /// The session of this test run, started on first use.
    static PluginSession& get();
    /// Calls LibExit and unloads the library, once.
    static void end();

    PluginLibrary& plugin() { return *m_plugin; }
    /// Opens the consultation without waiting, as the host's menu does. @returns its window once active, or nullptr.
    QWidget* openConsultation();
    /// Leaves the session parameters of @p user and calls DBSync again, as the host does when another user logs in:
    /// the library's session user is then @p user (the demo's own is "kobri").
    void signIn(const QString& user);
    QSqlDatabase database() const;
    /// The handle the host registered its connection under.
    kobri::db::Handle handle() const { return m_handle; }

    /// Runs a statement on the host's connection (fixture changes), written as testengine::forEngine() reads it.
    void exec(const QString& sql, const QVariantList& values = {});
    /// The first column of every row of a query, as text.
    QStringList column(const QString& sql, const QVariantList& values = {});
    /// The first column of the first row.
    QString value(const QString& sql, const QVariantList& values = {});

    ~PluginSession();

private:
    PluginSession();
    EngineDatabase m_database;
    kobri::db::Handle m_handle = 0;
    std::unique_ptr<PluginLibrary> m_plugin;
};
