/*
 * Exercises the Database component: reading its NAME=VALUE parameter text, attaching it to a
 * Session handle and detaching with handle 0, sharing the Session's per-handle connection, and
 * connecting on its own from its parameters. FixtureDatabase supplies a component registered as
 * DATA_BASE and the handle of its connection.
 */
#include "FixtureDatabase.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Session.h"

#include <gtest/gtest.h>

using kobri::db::Database;
using kobri::db::DbError;

TEST(Database, ParameterLookupTakesFirstMatchWithoutCase)
{
    Database db(QStringLiteral("Outra"));
    // Lines split on CRLF and each at its first '=' only. Both LANGUAGE lines are kept, and lookup
    // ignores case and takes the first, giving 2. SERVER NAME reads x=y, and a missing name gives
    // a null QString.
    db.setParamsText(QStringLiteral("LANGUAGE=2\r\nlanguage=3\r\nSERVER NAME=x=y\r\n"));
    EXPECT_EQ(db.paramValue(QStringLiteral("Language")), QStringLiteral("2"));
    EXPECT_EQ(db.paramValue(QStringLiteral("server name")), QStringLiteral("x=y"));
    EXPECT_EQ(db.paramValue(QStringLiteral("MISSING")), QString());
    EXPECT_EQ(db.params().size(), 3);
}

TEST(Database, RefusesUnknownHandleAndParamsWhileAttached)
{
    FixtureDatabase fixture;
    Database& db = fixture.database();
    // 12345 is no registered handle, and parameters are refused while attached; attach(0)
    // detaches, after which setParams is accepted.
    EXPECT_THROW(db.attach(12345), DbError);
    EXPECT_THROW(db.setParams({QStringLiteral("A=1")}), DbError);
    db.attach(0);
    db.setParams({QStringLiteral("A=1")});
    db.attach(fixture.handle());
    EXPECT_TRUE(db.isAttached());
    EXPECT_EQ(Database::find(QStringLiteral("DATA_BASE")), &db);
}

TEST(Database, ComponentsOnOneHandleRunOnTheConnectionTheSessionKeepsForIt)
{
    FixtureDatabase fixture;
    kobri::db::Session& session = kobri::db::Session::instance();
    Database& library = fixture.database();
    Database other(QStringLiteral("Outro"));
    other.attach(fixture.handle());
    library.attach(0); // DBSync detaches and attaches again
    library.attach(fixture.handle());
    EXPECT_EQ(&library.connection(), &other.connection());
    EXPECT_EQ(&library.connection(), session.statementConnection(fixture.handle()).get());

    // Registering the same Qt connection name again yields a new handle with a statement
    // connection of its own; once it is unregistered, looking it up throws.
    const kobri::db::Handle again = session.registerConnection(fixture.connection().connectionName());
    EXPECT_NE(session.statementConnection(again).get(), &library.connection());
    session.unregisterConnection(again);
    EXPECT_THROW(session.statementConnection(again), DbError);
}

TEST(Database, ConnectsByItselfFromItsParametersAndRunsAfterConnect)
{
    FixtureDatabase fixture; // gives the file; this component connects to it on its own
    Database db(QStringLiteral("Propria"));
    db.setDriverName(QStringLiteral("SQLITE"));
    db.setParams({QStringLiteral("SERVER NAME=") + fixture.path()});
    int runs = 0;
    db.afterConnect = [&](Database& sender) {
        ++runs;
        EXPECT_EQ(&sender, &db);
    };
    // The second open finds the component already connected, so afterConnect has run once.
    db.open();
    db.open();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(db.isAttached());
    EXPECT_TRUE(db.isConnected());
}
