/*
 * Gives each test a database on the engine that KOBRI_TEST_ENGINE selects. By default this is a
 * host database file at location(). With "server" it is a new server database copied from a shared
 * template, which is rebuilt whenever the host database's build changes. forEngine rewrites flat
 * names such as KOBRI__KOBRI_SESSION into schema-qualified names for the server, and run executes
 * SQL and reports failures to gtest. The destructor closes the connection and drops any server
 * database.
 */
#include "EngineDatabase.h"

#include "HostDatabase.h"
#include "TestServer.h"
#include "db/DbError.h"
#include "db/postgres/PostgresRuntime.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace testengine
{

bool onServer()
{
    return qEnvironmentVariable("KOBRI_TEST_ENGINE") == QLatin1String("server");
}

namespace
{

// Splits on "__" and joins with a dot, dropping the first part when there are more than two.
// "KOBRI__KOBRI_SESSION" gives "KOBRI.KOBRI_SESSION", and "A__B__C" gives "B.C".
QString serverName(const QString& flatName)
{
    const QStringList parts = flatName.split(QStringLiteral("__"));
    return parts.mid(parts.size() > 2 ? 1 : 0).join(u'.');
}

} // namespace

QString forEngine(const QString& sql)
{
    if (!onServer())
        return sql;
    // String literals, with doubled quotes inside, and double-quoted names are matched only so
    // they can be copied unchanged. "SELECT '__x' FROM KOBRI__KOBRI_SESSION" becomes "SELECT '__x'
    // FROM KOBRI.KOBRI_SESSION".
    static const QRegularExpression quotedOrFlatName(QStringLiteral("'(?:[^']|'')*'|\"[^\"]*\"|\\b\\w+__\\w+\\b"));
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& m : quotedOrFlatName.globalMatch(sql)) {
        const QString found = m.captured();
        const bool quoted = found.startsWith(u'\'') || found.startsWith(u'"');
        // Text between matches is copied as is. done marks where the next unmatched stretch
        // starts.
        result += sql.mid(done, m.capturedStart() - done) + (quoted ? found : serverName(found));
        done = m.capturedEnd();
    }
    return result + sql.mid(done);
}

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    // Without values the statement runs directly. With values it is prepared and the values are
    // bound by position in order.
    const bool done = values.isEmpty() ? q.exec(forEngine(sql)) : [&] {
        q.prepare(forEngine(sql));
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec();
    }();
    if (!done)
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    // A failed statement is a non-fatal failure, so the query is still returned and the test goes
    // on.
    return q;
}

} // namespace testengine

namespace
{

const QString TemplateName = QStringLiteral("kobri_modelo");
// Shared by admin connection names and database names, so each is unique within this process.
int databases = 0;

/// A connection of its own to the server's maintenance database, where databases are made and dropped.
class ServerAdmin
{
public:
    ServerAdmin()
        : m_name(QStringLiteral("engine-admin-%1").arg(++databases)),
          m_db(testserver::openDatabase(m_name, QStringLiteral("postgres")))
    {
    }
    ~ServerAdmin()
    {
        // The connection is closed and the handle released before removeDatabase, so the named
        // connection is no longer in use when removed.
        m_db.close();
        m_db = {};
        QSqlDatabase::removeDatabase(m_name);
    }

    QString value(const QString& sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        // An empty string when the statement returns no row.
        return q.next() ? q.value(0).toString() : QString();
    }
    void exec(const QString& sql) { value(sql); }

private:
    QString m_name;
    QSqlDatabase m_db;
};

/// Identifies the build of the host database's code and the dialect's functions, which the template holds.
QString hostDatabaseBuild()
{
    const QFileInfo archive(QStringLiteral(KOBRI_HOSTDB_ARCHIVE));
    EXPECT_TRUE(archive.exists()) << KOBRI_HOSTDB_ARCHIVE;
    // The archive's modification time with milliseconds, its size and the runtime version. A
    // change in any of them gives a string that differs from the stored one.
    return QStringLiteral("%1 %2 %3")
        .arg(archive.lastModified().toString(Qt::ISODateWithMs))
        .arg(archive.size())
        .arg(kobri::db::dialect::postgresRuntimeVersion());
}

/// Makes the template's host database again when an older build made it. The caller holds the templates' lock.
void refreshTemplate(ServerAdmin& admin)
{
    const QString build = hostDatabaseBuild();
    // The build is kept as the template database's comment. An equal comment means the template is
    // current and nothing is rebuilt.
    if (admin.value(QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database "
                                   "WHERE datname = '%1'")
                        .arg(TemplateName)) == build)
        return;
    const QString connectionName = QStringLiteral("engine-template");
    {
        QSqlDatabase db = testserver::openDatabase(connectionName, TemplateName);
        try {
            kobri::hostdb::createSchema(db);
        } catch (const kobri::db::DbError& e) {
            ADD_FAILURE() << "template: " << e.what();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    // Records the build so later processes skip the rebuild.
    admin.exec(QStringLiteral("COMMENT ON DATABASE %1 IS '%2'").arg(TemplateName, build));
}

/// A new database copied from the template, under a name no other process uses.
QString createServerDatabase()
{
    // The process id plus the counter keeps names apart between processes sharing the server, for
    // example kobri_t4711_3.
    const QString name = QStringLiteral("kobri_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++databases);
    ServerAdmin admin;
    // One process at a time refreshes the template or copies it: a copy needs the template without connections.
    admin.exec(QStringLiteral("SELECT pg_advisory_lock(hashtext('%1'))").arg(TemplateName));
    refreshTemplate(admin);
    admin.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, TemplateName));
    // The advisory lock belongs to the admin session, so the server also releases it when that
    // session closes.
    admin.exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(TemplateName));
    return name;
}

} // namespace

EngineDatabase::EngineDatabase(const QString& connectionName, const QString& user) : m_connectionName(connectionName)
{
    // Without the server, the host database is opened at the file path that location() gives,
    // under the given user.
    if (!testengine::onServer()) {
        kobri::hostdb::open(location(), user, connectionName, true);
        return;
    }
    m_serverName = createServerDatabase();
    const QSqlDatabase db = testserver::openDatabase(connectionName, m_serverName);
    // On the server the session user is the server's account, so the requested user must match it,
    // ignoring case.
    EXPECT_EQ(user.compare(db.userName(), Qt::CaseInsensitive), 0)
        << "on the server the session user is the server's account " << db.userName().toStdString();
}

EngineDatabase::~EngineDatabase()
{
    // Passing false fetches the connection without opening it, so it can be closed and removed
    // even if unused.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
    // Only a server database is dropped. WITH (FORCE) ends sessions still connected to it.
    if (!m_serverName.isEmpty())
        ServerAdmin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverName));
}

QSqlDatabase EngineDatabase::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QString EngineDatabase::location() const
{
    // A file path in m_dir for the default engine, or the server database's URI.
    return m_serverName.isEmpty() ? m_dir.filePath(QStringLiteral("host.db")) : testserver::databaseUri(m_serverName);
}
