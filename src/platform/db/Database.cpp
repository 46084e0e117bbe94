/*
 * Keeps a process-wide registry of named database components and gives each one the Connection its
 * statements run on: the session's shared connection for an attached handle, or a Qt connection it
 * opens itself from its parameter lines. close() closes the component's datasets before its
 * connection goes, and attach() and the destructor both go through it. A setup callback shared by
 * every component runs on each self-opened connection before the Connection object is built over
 * it.
 */
#include "db/Database.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <QSqlError>

namespace kobri::db {

namespace {
QList<Database*>& registry()
{
    static QList<Database*> databases;
    return databases;
}

std::function<void(QSqlDatabase&)>& connectionSetup()
{
    static std::function<void(QSqlDatabase&)> setup;
    return setup;
}
} // namespace

Database::Database(const QString& databaseName, QObject* parent) : QObject(parent), m_name(databaseName)
{
    registry().append(this);
}

Database::~Database()
{
    close();
    registry().removeOne(this);
}

Database* Database::find(const QString& databaseName)
{
    // Components are kept in construction order, so with duplicate names the earliest one still
    // alive wins.
    for (Database* db : registry()) {
        if (db->m_name.compare(databaseName, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

Database& Database::byName(const QString& databaseName)
{
    if (Database* db = find(databaseName))
        return *db;
    throw DbError(QStringLiteral("Unknown database: %1").arg(databaseName));
}

void Database::setParams(const QStringList& lines)
{
    if (isConnected())
        throw DbError(QStringLiteral("Cannot change the parameters of database %1 while it is connected").arg(m_name));
    m_params = lines;
}

void Database::setParamsText(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // A final line break leaves one empty last item, dropped so that "A=1\r\n" gives one line, not
    // two.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    setParams(lines);
}

QString Database::paramValue(const QString& name) const
{
    for (const QString& line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without '=' is all name and has an empty value; only the first matching line
        // counts.
        const QStringView lineName = QStringView(line).left(eq < 0 ? line.size() : eq);
        if (lineName.compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return {};
}

bool Database::isConnected() const
{
    return m_connection != nullptr;
}

void Database::attach(Handle handle)
{
    // A handle other than 0 is checked before anything is dropped, so a bad one leaves the
    // component as it was.
    if (handle != 0 && !Session::instance().knows(handle))
        throw DbError(QStringLiteral("Invalid database handle %1 for database %2").arg(handle, 0, 16).arg(m_name));
    close();
    if (handle == 0)
        return;
    m_connection = Session::instance().statementConnection(handle);
    m_handle = handle;
}

void Database::setConnectionSetup(std::function<void(QSqlDatabase&)> setup)
{
    connectionSetup() = std::move(setup);
}

void Database::open()
{
    if (!isConnected())
        connectBySelf();
}

void Database::connectBySelf()
{
    if (beforeConnect)
        beforeConnect(*this);
    // Named after this object's address, in hex, so the name stays the same across reconnects of
    // the same component.
    const QString connectionName = QStringLiteral("kobri-self-%1").arg(quintptr(this), 0, 16);
    {
        QSqlDatabase db = QSqlDatabase::contains(connectionName) ? QSqlDatabase::database(connectionName, false)
                          : m_driverName.compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0
                              ? QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName)
                              : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
        db.setDatabaseName(paramValue(QStringLiteral("SERVER NAME")));
        db.setUserName(paramValue(QStringLiteral("USER NAME")));
        db.setPassword(paramValue(QStringLiteral("PASSWORD")));
        // A failed open leaves the Qt connection registered under this name, and the contains()
        // check above reuses it on the next try.
        if (!db.open())
            throw DbError(db.lastError().databaseText().isEmpty() ? db.lastError().text()
                                                                   : db.lastError().databaseText());
        db.setPassword(QString());
        if (connectionSetup())
            connectionSetup()(db);
        m_connection = Connection::over(db);
        m_selfConnectionName = connectionName;
    }
    if (afterConnect)
        afterConnect(*this);
}

void Database::closeDatasets()
{
    // Iterates over a copy, since closing a query may change the set.
    const auto datasets = m_datasets;
    for (Query* q : datasets)
        q->close();
}

void Database::close()
{
    closeDatasets();
    m_connection.reset();
    m_handle = 0;
    // Only a connection the component opened itself is closed and removed here; an attached one
    // only loses this reference.
    if (!m_selfConnectionName.isEmpty()) {
        QSqlDatabase::database(m_selfConnectionName, false).close();
        QSqlDatabase::removeDatabase(m_selfConnectionName);
        m_selfConnectionName.clear();
    }
}

Connection& Database::connection()
{
    open();
    return *m_connection;
}

} // namespace kobri::db
