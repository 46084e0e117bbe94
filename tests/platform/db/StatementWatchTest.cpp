// Statements followed while they run: the observer is asked at short intervals from inside the embedded engine, and a
// cancel stops the statement there, undoes its call and leaves the connection ready for the next one.
#include "FixtureDatabase.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"
#include "db/Query.h"
#include "db/StatementWatch.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using kobri::db::Query;
using kobri::db::StatementCancelled;
using kobri::db::StatementWatch;

namespace {

/// Asks to cancel a statement once it has pulsed @p cancelAfter times in it (never when 0); notes what it saw.
class RecordingObserver : public kobri::db::StatementObserver {
public:
    explicit RecordingObserver(int cancelAfter) : m_cancelAfter(cancelAfter)
    {
        StatementWatch::setObserver(this);
    }
    ~RecordingObserver() override { StatementWatch::setObserver(nullptr); }

    void statementStarted(const QString& text) override
    {
        activities << text;
        clock.start();
    }
    void statementRunning() override
    {
        ++pulses;
        ++m_pulsesOfStatement;
        longestGapMs = std::max(longestGapMs, clock.restart());
    }
    bool cancelRequested() const override { return m_cancelAfter > 0 && m_pulsesOfStatement >= m_cancelAfter; }
    void statementFinished() override
    {
        ++finished;
        m_pulsesOfStatement = 0;
    }

    QStringList activities;
    int pulses = 0;
    int finished = 0;
    qint64 longestGapMs = 0;
    QElapsedTimer clock;

private:
    int m_cancelAfter;
    int m_pulsesOfStatement = 0;
};

/// A table of 3,000 numbers: its cross join with itself runs long without big data.
class StatementWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.exec(QStringLiteral("CREATE TABLE KOBRI__NUMERO (N INTEGER);"
                                    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 3000) "
                                    "INSERT INTO KOBRI__NUMERO SELECT x FROM c;"
                                    "CREATE TABLE KOBRI__TOTAL (T INTEGER);"));
    }

    /// Some 180 million rows to count: seconds of the engine's work, ended by a cancel long before.
    static QString longCount()
    {
        return QStringLiteral("select count(*) n from kobri.numero a, kobri.numero b, kobri.numero c where c.n <= 20");
    }

    FixtureDatabase fixture;
};

TEST_F(StatementWatchTest, ACancelStopsTheStatementInTheEngineAndTheConnectionRunsTheNextOne)
{
    RecordingObserver observer(3);
    Query q;
    q.setSqlText(longCount());
    QElapsedTimer took;
    took.start();
    EXPECT_THROW(q.open(), StatementCancelled);
    EXPECT_LT(took.elapsed(), 2000) << "the statement ran on after the cancel";
    EXPECT_EQ(observer.pulses, 3);
    EXPECT_EQ(observer.finished, 1);
    EXPECT_FALSE(q.isActive());

    RecordingObserver following(0);
    q.setSqlText(QStringLiteral("select count(*) n from kobri.numero"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 3000);
}

TEST_F(StatementWatchTest, ACancelledWriteIsUndone)
{
    RecordingObserver observer(2);
    Query q;
    q.setSqlText(QStringLiteral("insert into kobri.total ") + longCount());
    EXPECT_THROW(q.execSql(), StatementCancelled);
    q.setSqlText(QStringLiteral("select count(*) n from kobri.total"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 0);
}

TEST_F(StatementWatchTest, TheObserverIsAskedOftenAndHearsWhatRuns)
{
    RecordingObserver observer(10);
    Query q;
    q.setSqlText(longCount());
    {
        const StatementWatch::Activity activity(QStringLiteral("Consultando números…"));
        EXPECT_THROW(q.open(), StatementCancelled);
    }
    EXPECT_THROW(q.open(), StatementCancelled);
    EXPECT_EQ(observer.activities,
              QStringList({QStringLiteral("Consultando números…"), StatementWatch::generalActivity()}));
    // The pulse comes every 20 ms; a busy machine may hold it up, never for the statement's whole time.
    EXPECT_LT(observer.longestGapMs, 250);
}

TEST_F(StatementWatchTest, ARefreshCancelledKeepsTheEarlierRowsAndAFailedOneClosesThem)
{
    // Up to 3,000 rows, after a count over the square of as many: quick for 10, long for 3,000.
    Query q;
    q.setSqlText(QStringLiteral("select n from kobri.numero where n <= :ate and (select count(*) from kobri.numero b, "
                                "kobri.numero c where b.n <= :ate and c.n <= :ate) > 0 order by n"));
    q.setInteger(QStringLiteral("ate"), 10);
    q.open();
    q.setRecNo(4);
    q.setInteger(QStringLiteral("ate"), 3000);
    {
        RecordingObserver observer(1);
        EXPECT_THROW(q.refresh(), StatementCancelled);
    }
    EXPECT_TRUE(q.isActive());
    EXPECT_EQ(q.recordCount(), 10);
    EXPECT_EQ(q.recNo(), 4);

    kobri::db::FaultInjection::arm(1);
    EXPECT_THROW(q.refresh(), kobri::db::DbError);
    kobri::db::FaultInjection::disarm();
    EXPECT_FALSE(q.isActive());
}

} // namespace
