// The consultation over a full year of the demo database at scale 1 on the embedded file, compared row by row with
// the result the consultation gave before its statement was tuned for speed (see RecordedYear.h).
#include "KobriProcess.h"
#include "RecordedYear.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FullYearTest, ScaleOneYearGivesTheSameLoadsAndFiguresAsBeforeTheSpeedWork)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("demo.db");
    const KobriRun init = runKobri({"init-db", "--db", db, "--scale", "1", "--hoje", "15/12/2026"});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    expectTheRecordedYear(db, QProcessEnvironment::systemEnvironment());
}
