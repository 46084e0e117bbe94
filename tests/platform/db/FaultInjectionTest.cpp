/*
 * Tests that a fault armed on a numbered step of a statement fails that one step with an
 * Oracle-worded DbError and leaves the data and statements as they were. FaultInjection::arm(n)
 * picks the step counted on the connection that runs it; the step lists below count the savepoint,
 * prepare, bind, one step per row, the end and the release. Each test starts from the three-row
 * table SetUp creates. walkFaults drives a block under faults and passes each run's FaultRun to a
 * check, which sees the step, the error and whether the fault was reached.
 */
#include "FaultWalk.h"
#include "FixtureDatabase.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kobri::db::DbError;
using kobri::db::FaultInjection;
using kobri::db::Query;

namespace {

class FaultInjectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Created by the fixture's own connection under the name KOBRI__PESSOA, which the tests'
        // Oracle text kobri.pessoa reaches.
        fixture.exec(QStringLiteral("CREATE TABLE KOBRI__PESSOA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR2(40));"
                                    "INSERT INTO KOBRI__PESSOA VALUES (1, 'Ana');"
                                    "INSERT INTO KOBRI__PESSOA VALUES (2, 'Bia');"
                                    "INSERT INTO KOBRI__PESSOA VALUES (3, 'Cid');"));
    }
    // Disarmed after each test, so a fault that never fired cannot fire in the next one.
    void TearDown() override { FaultInjection::disarm(); }

    QStringList names()
    {
        QStringList result;
        // Read with QSqlQuery straight on the fixture's connection, apart from any Query state.
        QSqlQuery q(QStringLiteral("SELECT NOME FROM KOBRI__PESSOA ORDER BY ID"), fixture.connection());
        while (q.next())
            result << q.value(0).toString();
        return result;
    }

    static void exec(const QString& sql)
    {
        // No database name is set, so, as with onFixture below, the statement runs on the
        // fixture's component.
        Query q;
        q.setSqlText(sql);
        q.execSql();
    }

    FixtureDatabase fixture;
};

const QStringList everyone{QStringLiteral("Ana"), QStringLiteral("Bia"), QStringLiteral("Cid")};

QStringList columnValues(const Query& q)
{
    QStringList values;
    for (int row = 0; row < q.recordCount(); ++row)
        values << q.fieldAt(row, 0).asString();
    return values;
}

} // namespace

TEST_F(FaultInjectionTest, TheArmedStepFailsOnceWithAnOracleWordedError)
{
    Query q;
    q.setSqlText(QStringLiteral("select nome from kobri.pessoa where id >= :id order by id"));
    q.setFloat(QStringLiteral("id"), 1);
    // the call's savepoint, prepare, bind, then one step per row and one that finds the end, the release
    FaultInjection::arm(5);
    try {
        q.open();
        ADD_FAILURE() << "the second row's step did not fail";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ORA-03113: end-of-file on communication channel"));
    }
    EXPECT_TRUE(FaultInjection::fired());
    EXPECT_FALSE(q.isActive());
    // The fault fires only once: a plain reopen reads all three rows and leaves no statement open.
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(openStatements(kobri::db::sqliteHandle(fixture.connection())), 0);
}

TEST_F(FaultInjectionTest, EachConnectionCountsItsOwnSteps)
{
    FixtureDatabase other;
    other.exec(QStringLiteral("CREATE TABLE KOBRI__PESSOA (ID INTEGER, NOME VARCHAR2(40));"));
    kobri::db::Database second(QStringLiteral("Outra"));
    second.attach(other.handle());
    Query onOther;
    onOther.setDatabaseName(QStringLiteral("Outra"));
    onOther.setSqlText(QStringLiteral("select nome from kobri.pessoa"));
    Query onFixture;
    onFixture.setSqlText(QStringLiteral("select nome from kobri.pessoa where id = 1"));

    FaultInjection::arm(6); // the fixture's query: savepoint, prepare, bind, row, end, release
    onOther.open();         // savepoint, prepare, bind, end, release of its own
    // onOther's steps run on the other connection and leave the fixture's count untouched, so
    // nothing has fired yet; the fixture's query then fails at its sixth step, the release.
    EXPECT_FALSE(FaultInjection::fired());
    EXPECT_THROW(onFixture.open(), DbError);
    EXPECT_TRUE(FaultInjection::fired());
}

TEST_F(FaultInjectionTest, ABlockIsAllOrNothing)
{
    try {
        // The first DELETE succeeds and the second fails on a missing table; names() still seeing
        // all three rows shows the first was undone.
        exec(QStringLiteral("BEGIN DELETE kobri.pessoa WHERE id = 1; DELETE kobri.tabela_que_nao_existe; END;"));
        ADD_FAILURE() << "the block's second statement did not fail";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-00942")));
    }
    EXPECT_EQ(names(), everyone);
    exec(QStringLiteral("BEGIN DELETE kobri.pessoa WHERE id = 1; DELETE kobri.pessoa WHERE id = 2; END;"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Cid")});
}

TEST_F(FaultInjectionTest, ABlockInsideTheHostsTransactionFollowsThatTransaction)
{
    // Inside the host's transaction a failed block undoes only itself. Id 1 stays, and the next
    // block's delete of id 3 stands until the host rolls back, which restores all three rows.
    ASSERT_TRUE(fixture.connection().transaction());
    EXPECT_THROW(exec(QStringLiteral("BEGIN DELETE kobri.pessoa WHERE id = 1; DELETE kobri.nada; END;")), DbError);
    exec(QStringLiteral("BEGIN DELETE kobri.pessoa WHERE id = 3; NULL; END;"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bia")}));
    ASSERT_TRUE(fixture.connection().rollback());
    EXPECT_EQ(names(), everyone);
}

TEST_F(FaultInjectionTest, AFaultAtAnyStepOfABlockLeavesNothingDone)
{
    const auto block = [] {
        exec(QStringLiteral("BEGIN DELETE kobri.pessoa WHERE id = 1; UPDATE kobri.pessoa SET nome = 'B' WHERE id = 2;"
                            " DELETE kobri.pessoa WHERE id = 3; END;"));
    };
    const int faults = walkFaults(block, [&](const FaultRun& run) {
        // If the armed step was reached, the error is the injected message and no row changed.
        // Past the block's last step, the block runs whole, deleting ids 1 and 3 and renaming 2 to
        // B.
        if (run.reached) {
            EXPECT_EQ(run.error, QString::fromLatin1(FaultInjection::message())) << "step " << run.step;
            EXPECT_EQ(names(), everyone) << "step " << run.step;
        } else {
            EXPECT_EQ(run.error, QString());
            EXPECT_EQ(names(), QStringList{QStringLiteral("B")});
        }
        EXPECT_EQ(openStatements(kobri::db::sqliteHandle(fixture.connection())), 0);
    });
    EXPECT_GE(faults, 11); // savepoint, three statements of three steps each, release
}

TEST(FaultInjectionOverOdbc, EveryStepOfTheTextSentUnchangedCanFail)
{
    // The production path (ODBC, statements sent unchanged), here to a SQLite file through the SQLite ODBC driver.
    QTemporaryDir dir;
    // The connection setup sits in its own scope, so its QSqlDatabase and QSqlQuery copies are
    // gone before removeDatabase at the end.
    const QString name = QStringLiteral("fault-odbc");
    {
        QSqlDatabase odbc = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        odbc.setDatabaseName(QStringLiteral("DRIVER={SQLite3};Database=") + dir.filePath(QStringLiteral("odbc.db")));
        ASSERT_TRUE(odbc.open()) << odbc.lastError().text().toStdString();
        QSqlQuery setUp(odbc);
        for (const char* sql : {"CREATE TABLE PESSOA (ID INTEGER, NOME TEXT)", "INSERT INTO PESSOA VALUES (1, 'Ana')",
                                "INSERT INTO PESSOA VALUES (2, 'Bia')", "INSERT INTO PESSOA VALUES (3, 'Cid')"})
            ASSERT_TRUE(setUp.exec(QString::fromLatin1(sql))) << setUp.lastError().text().toStdString();
    }
    const kobri::db::Handle handle = kobri::db::Session::instance().registerConnection(name);
    {
        kobri::db::Database database(QStringLiteral("Odbc"));
        database.attach(handle);
        ASSERT_FALSE(database.connection().isEmbedded());
        Query q;
        q.setDatabaseName(QStringLiteral("Odbc"));
        q.setSqlText(QStringLiteral("SELECT NOME FROM PESSOA WHERE ID >= :id ORDER BY ID"));
        q.setFloat(QStringLiteral("id"), 1);
        // Each run closes first, so every fault starts from a fresh open of the same query.
        const int faults = walkFaults([&] { q.close(); q.open(); }, [&](const FaultRun& run) {
            if (run.reached) {
                EXPECT_EQ(run.error, QString::fromLatin1(FaultInjection::message())) << "step " << run.step;
                EXPECT_FALSE(q.isActive()) << "step " << run.step;
            } else {
                EXPECT_EQ(columnValues(q), everyone);
            }
        });
        // Exactly seven here, because this path counts no savepoint or release.
        EXPECT_EQ(faults, 7); // prepare, bind, exec, three rows and the end
    }
    kobri::db::Session::instance().unregisterConnection(handle);
    QSqlDatabase::removeDatabase(name);
}
