/*
 * Checks large sorts in the host database that hold more data than the page cache. One test bounds
 * SQLite's peak memory during such a sort. The other runs the same sort while file writes are
 * limited and expects it to finish with every row in order.
 */
#include "HostDbFixture.h"
#include "WriteFailure.h"

#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

class TemporaryFilesTest : public HostDbFixture {
protected:
    /// Sorts 100,000 rows of about 100 bytes (10 MB, ten times the page cache) and checks their order.
    static void sortsAllRows(QSqlDatabase& db)
    {
        QSqlQuery query(db);
        // Forward-only, so Qt does not keep the rows already passed.
        query.setForwardOnly(true);
        ASSERT_TRUE(query.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                           "SELECT printf('%090d', (i * 7919) % 100003) || i FROM n ORDER BY 1 DESC")))
            << query.lastError().text().toStdString();
        int rows = 0;
        QString previous;
        while (query.next()) {
            const QString key = query.value(0).toString();
            // Each key must be no greater than the one before, as ORDER BY 1 DESC gives; the
            // 90-digit zero padding makes text order follow the number.
            if (rows++ > 0)
                ASSERT_LE(key, previous) << "row " << rows;
            previous = key;
        }
        EXPECT_FALSE(query.lastError().isValid()) << query.lastError().text().toStdString();
        EXPECT_EQ(rows, 100000);
    }
};

TEST_F(TemporaryFilesTest, ALargeSortHoldsLittleMemory)
{
    QSqlDatabase db = connect();
    // Passing 1 resets the high-water mark, so the later read covers only the sort.
    sqlite3_memory_highwater(1);
    sortsAllRows(db);
    // 6 << 20 is 6 MiB.
    EXPECT_LT(sqlite3_memory_highwater(0), 6 << 20);
}

TEST_F(TemporaryFilesTest, ALargeSortCompletesWhenTheDiskRefusesItsFiles)
{
    QSqlDatabase db = connect(); // the file is made before the limit
    // Limits of 1 byte and 256 KiB (256 << 10); each FileSizeLimit lasts only for its own
    // iteration.
    for (const rlim_t limit : {rlim_t(1), rlim_t(256 << 10)}) {
        SCOPED_TRACE(limit);
        writefailure::FileSizeLimit full(limit);
        sortsAllRows(db);
    }
}

} // namespace
