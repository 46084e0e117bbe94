/*
 * Gives each fixture a fresh in-memory SQLite connection, registered in the session with the
 * component attached, and undoes this in reverse order.
 */
#include "ui/TestDatabase.h"

#include "db/Database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

TestDatabase::TestDatabase()
{
    // The counter gives each fixture its own connection name, so several can exist at once.
    static int serial = 0;
    m_connectionName = QStringLiteral("test%1").arg(++serial);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(QStringLiteral(":memory:"));
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    m_handle = kobri::db::Session::instance().registerConnection(m_connectionName);
    m_database = std::make_unique<kobri::db::Database>(QStringLiteral("Data_Base"));
    m_database->attach(m_handle);
}

TestDatabase::~TestDatabase()
{
    // The component goes before its handle is unregistered and the connection closed.
    m_database.reset();
    kobri::db::Session::instance().unregisterConnection(m_handle);
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void TestDatabase::exec(const QString& statements)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Text is cut at every ';', so no statement may hold one inside a literal; a failing statement
    // is reported and the rest still run.
    for (const QString& statement : statements.split(u';', Qt::SkipEmptyParts)) {
        if (statement.trimmed().isEmpty())
            continue;
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
    }
}
