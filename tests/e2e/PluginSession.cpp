/*
 * Keeps one process-wide PluginSession behind a function-local static, built on the first get()
 * and torn down by a gtest global environment after the last test. Construction seeds the demo
 * host database with demoDay() as today, registers the connection, leaves session parameters for
 * "kobri" and company 1, and only then loads the library named by KOBRI_PLUGIN and calls DBSync,
 * so the library finds all of these in place. Every statement helper runs on the connection named
 * "host" through testengine::run.
 */
#include "PluginSession.h"

#include "HostDatabase.h"
#include "HostSession.h"
#include "UserSteps.h"

#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString ConnectionName = QStringLiteral("host");

// A function-local static, so the pointer is built on first call whatever order the test files'
// globals are initialised in.
std::unique_ptr<PluginSession>& current()
{
    static std::unique_ptr<PluginSession> session;
    return session;
}

QSqlQuery run(const QString& sql, const QVariantList& values)
{
    return testengine::run(QSqlDatabase::database(ConnectionName, false), sql, values);
}

/// Ends the session after the last test, while the application still runs.
class SessionEnd : public ::testing::Environment {
public:
    void TearDown() override { PluginSession::end(); }
};
// Registered at namespace scope, so gtest runs end() after every test; gtest takes ownership of
// the environment object.
const auto* const sessionEnd = ::testing::AddGlobalTestEnvironment(new SessionEnd);

} // namespace

PluginSession::PluginSession() : m_database(ConnectionName, QStringLiteral("kobri"))
{
    QSqlDatabase db = m_database.connection();
    kobri::hostdb::SeedOptions seed;
    seed.today = demoDay();
    kobri::hostdb::seed(db, seed);
    // This handle is the one DBSync passes to the library and the one the destructor unregisters.
    m_handle = kobri::db::Session::instance().registerConnection(ConnectionName);
    leaveSessionParameters(m_handle, m_database.location(), QStringLiteral("kobri"));
    setCurrentCompany(m_handle, 1);
    m_plugin = std::make_unique<PluginLibrary>(qEnvironmentVariable("KOBRI_PLUGIN"));
    m_plugin->DBSync(0, m_handle, 0);
}

void PluginSession::signIn(const QString& user)
{
    leaveSessionParameters(m_handle, m_database.location(), user);
    m_plugin->DBSync(0, m_handle, 0);
}

PluginSession::~PluginSession()
{
    // The library goes first, so it never outlives the connection handle it was synchronised with.
    m_plugin.reset();
    kobri::db::Session::instance().unregisterConnection(m_handle);
}

PluginSession& PluginSession::get()
{
    if (!current())
        current().reset(new PluginSession);
    return *current();
}

void PluginSession::end()
{
    // LibExit runs only while a session exists; a second end() finds the pointer empty and only
    // resets it.
    if (current())
        current()->plugin().LibExit();
    current().reset();
}

QSqlDatabase PluginSession::database() const
{
    return QSqlDatabase::database(ConnectionName, false);
}

void PluginSession::exec(const QString& sql, const QVariantList& values)
{
    run(sql, values);
}

QStringList PluginSession::column(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = run(sql, values);
    QStringList result;
    while (q.next())
        result << q.value(0).toString();
    return result;
}

QString PluginSession::value(const QString& sql, const QVariantList& values)
{
    const QStringList rows = column(sql, values);
    // No rows give QString(), so a caller cannot tell that case from a first row whose text is
    // empty.
    return rows.isEmpty() ? QString() : rows.first();
}

QWidget* PluginSession::openConsultation()
{
    plugin().Ex_F_ConsultaCargasExpedidas(0, 0);
    QWidget* window = topLevelWindow(QStringLiteral("F_ConsultaCargasExpedidas"));
    // Gives nullptr both when no visible top-level window has that name and when the window does
    // not become active within qWaitForWindowActive's default timeout.
    return window && QTest::qWaitForWindowActive(window) ? window : nullptr;
}
