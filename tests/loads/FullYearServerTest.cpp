// `kobri init-db` on the PostgreSQL server of scripts/pg (scripts/pg start) writes the embedded engine's demo data, and
// the full year of loads at scale 1 there is the recorded one (see RecordedYear.h); at scale 4 it is the file's.
#include "HostDatabase.h"
#include "KobriProcess.h"
#include "RecordedYear.h"
#include "TestServer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QStringList initDb = {"init-db", "--scale", "1", "--hoje", "15/12/2026"};

/// The number of rows of every table of the host's schemas, "table count" per line, in the order of the names.
QString rowCounts(const QSqlDatabase& db, const QStringList& tables, const std::function<QString(QString)>& nameOf)
{
    QStringList counts;
    for (const QString& table : tables) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM ") + nameOf(table)) && q.next())
            << table.toStdString() << ": " << q.lastError().text().toStdString();
        counts << table + u' ' + q.value(0).toString();
    }
    return counts.join(u'\n');
}

class FullYearOnTheServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const KobriRun init = runKobri(QStringList(initDb) << "--db" << testserver::testDatabaseUri() << "--substituir",
                                       testserver::kobriEnvironment());
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    }
};

TEST_F(FullYearOnTheServer, InitDbWritesAsManyRowsInEveryTableAsInTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    const KobriRun init = runKobri(QStringList(initDb) << "--db" << file);
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    {
        QSqlDatabase embedded = kobri::hostdb::open(file, QStringLiteral("KOBRI"), QStringLiteral("arquivo"), false);
        QSqlDatabase server = testserver::openTestDatabase(QStringLiteral("servidor"));
        QSqlQuery q(embedded);
        q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%\\_\\_%' ESCAPE "
                              "'\\' ORDER BY name"));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        ASSERT_GT(tables.size(), 30);
        EXPECT_EQ(rowCounts(server, tables,
                            [](QString flat) { return flat.replace(QStringLiteral("__"), QStringLiteral(".")); })
                      .toStdString(),
                  rowCounts(embedded, tables, [](const QString& flat) { return flat; }).toStdString());
        embedded.close();
        server.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("arquivo"));
    QSqlDatabase::removeDatabase(QStringLiteral("servidor"));
}

TEST_F(FullYearOnTheServer, ScaleOneYearGivesTheRecordedLoadsAndFigures)
{
    expectTheRecordedYear(testserver::testDatabaseUri(), testserver::kobriEnvironment());
}

// The server functions are labelled safe for parallel workers where they are: with parallel work made free for the
// planner, so that workers run the statement's scans and joins even at this scale, the year is still the recorded one.
TEST_F(FullYearOnTheServer, ScaleOneYearIsTheSameWhenParallelWorkersShareTheStatement)
{
    const QString freeParallelWork = QStringLiteral("?options=-c%20parallel_setup_cost%3D0%20-c%20parallel_tuple_cost"
                                                    "%3D0%20-c%20min_parallel_table_scan_size%3D0%20-c%20"
                                                    "min_parallel_index_scan_size%3D0");
    expectTheRecordedYear(testserver::testDatabaseUri() + freeParallelWork, testserver::kobriEnvironment());
}

// At scale 4 many clients have several orders on one load, with different numbers of invoices: which of them a load
// counts as the client's deliveries must not depend on the engine.
TEST(FullYearOnBothEngines, ScaleFourYearIsTheSameCellForCell)
{
    const QStringList scaleFour = {"init-db", "--scale", "4", "--hoje", "15/12/2026"};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    const KobriRun initFile = runKobri(QStringList(scaleFour) << "--db" << file);
    ASSERT_EQ(initFile.exitCode, 0) << initFile.err.toStdString();
    const KobriRun initServer = runKobri(
        QStringList(scaleFour) << "--db" << testserver::testDatabaseUri() << "--substituir", testserver::kobriEnvironment());
    ASSERT_EQ(initServer.exitCode, 0) << initServer.err.toStdString();
    expectTheSameLoads(consultTheYear(file, testserver::kobriEnvironment()),
                       consultTheYear(testserver::testDatabaseUri(), testserver::kobriEnvironment()));
}

} // namespace
