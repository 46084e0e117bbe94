/*
 * Implements the fixture's connection bookkeeping and its two query helpers. connect opens the
 * test's file under a new connection name and remembers that name so TearDown can close and remove
 * it. scalar and errorOf share one prepare-bind-exec step and differ in which outcome counts as a
 * test failure.
 */
#include "HostDbFixture.h"

#include "HostDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

void HostDbFixture::TearDown()
{
    for (const QString& name : std::as_const(m_connections)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase HostDbFixture::connect(const QString& user)
{
    // Names come from the count so far (hostdb-test-0, hostdb-test-1, …), so each call gets a
    // distinct connection.
    const QString name = QStringLiteral("hostdb-test-%1").arg(m_connections.size());
    m_connections << name;
    return kobri::hostdb::open(path(), user, name, true);
}

namespace
{

// Values bind by position in list order. When prepare or exec fails, the error is left on q for
// the caller.
bool run(QSqlQuery& q, const QString& sql, const QVariantList& values)
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

} // namespace

QVariant HostDbFixture::scalar(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    if (!run(q, sql, values)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

QString HostDbFixture::errorOf(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    if (run(q, sql, values)) {
        ADD_FAILURE() << "expected an error from " << sql.toStdString();
        return {};
    }
    // This is the engine's own error text, such as an ORA- code and message, rather than the
    // driver's summary.
    return q.lastError().databaseText();
}
