/*
 * Opens a fresh host database under a connection name that no other fixture in the process uses,
 * and keeps it registered in the session for the fixture's lifetime. exec and column send fixture
 * SQL through testengine, and addSessionRow inserts into KOBRI__KOBRI_SESSION.
 */
#include "HostFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
int fixtures = 0;
}

HostFixture::HostFixture(const QString& user)
    : m_name(QStringLiteral("host-fixture-%1").arg(++fixtures)), m_database(m_name, user)
{
    m_handle = kobri::db::Session::instance().registerConnection(m_name);
}

HostFixture::~HostFixture()
{
    kobri::db::Session::instance().unregisterConnection(m_handle);
}

void HostFixture::exec(const QString& sql, const QVariantList& values)
{
    testengine::run(connection(), sql, values);
}

QStringList HostFixture::column(const QString& sql)
{
    QSqlQuery q(connection());
    if (!q.exec(testengine::forEngine(sql)))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

void HostFixture::addSessionRow(const QString& name, int order, const QVariant& value)
{
    exec(QStringLiteral("INSERT INTO KOBRI__KOBRI_SESSION (NAME, N_VALUE, C_VALUE) VALUES (?, ?, ?)"),
         {name, order, value});
}
