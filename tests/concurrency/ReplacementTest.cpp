// `kobri init-db --substituir` on a server database that consultations are reading: the replacement is one
// transaction, so every consultation alongside sees either the old data or the new, whole, and a replacement killed
// at any moment leaves the old data as they were.
#include "KobriProcess.h"
#include "LoadFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QStringList replacement = {"init-db", "--scale", "1", "--hoje", "15/12/2026", "--substituir"};

QStringList yearOf(const QString& db)
{
    return {"consulta", "--db", db, "--empresa", "0", "--de", "16/12/2025", "--ate", "15/12/2026"};
}

/// What the consultations printed while one replacement ran.
struct Alongside {
    KobriRun replacement;
    qint64 elapsedMs = 0;
    QStringList seen;
};

QString kobriProgram()
{
    return QDir(qEnvironmentVariable("KOBRI_BIN_DIR")).filePath(QStringLiteral("kobri"));
}

/// Runs the replacement on @p db and consults the year over and over, one consultation at a time, until it ends, or
/// until @p killAfterMs (when not negative), when it is killed whatever the consultation is doing.
Alongside replaceWhileConsulting(const QString& db, int killAfterMs = -1)
{
    QProcess init;
    init.start(kobriProgram(), QStringList(replacement) << "--db" << db);
    EXPECT_TRUE(init.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    Alongside run;
    QProcess consultation;
    bool consulting = false;
    const auto collect = [&] {
        consultation.waitForFinished(60000);
        EXPECT_EQ(consultation.exitCode(), 0) << consultation.readAllStandardError().toStdString();
        run.seen << QString::fromUtf8(consultation.readAllStandardOutput());
        consulting = false;
    };
    while (!init.waitForFinished(5)) {
        if (killAfterMs >= 0 && clock.elapsed() >= killAfterMs) {
            init.kill();
            init.waitForFinished(60000);
            break;
        }
        if (consulting && (consultation.state() == QProcess::NotRunning || consultation.waitForFinished(5)))
            collect();
        if (!consulting) {
            consultation.start(kobriProgram(), yearOf(db));
            consulting = true;
        }
    }
    run.elapsedMs = clock.elapsed();
    if (consulting)
        collect();
    run.replacement = {init.exitStatus() == QProcess::NormalExit ? init.exitCode() : -1,
                       QString::fromUtf8(init.readAllStandardOutput()), QString::fromUtf8(init.readAllStandardError())};
    return run;
}

TEST(ReplacingTheServersData, ConsultationsAlongsideSeeTheOldDataOrTheNewAndAKillLeavesTheOld)
{
    LoadFixture db;
    for (int romaneio = 1; romaneio <= 3; ++romaneio) {
        db.addLoad(romaneio);
        db.addOrder(romaneio * 10, romaneio);
        db.addItem(romaneio * 100, romaneio * 10, {{"QUANTIDADE_PESO", 50 * romaneio}});
    }
    const KobriRun old = runKobri(yearOf(db.path()));
    ASSERT_EQ(old.exitCode, 0) << old.err.toStdString();
    ASSERT_EQ(old.out.count(u'\n'), 4) << old.out.toStdString();

    const Alongside whole = replaceWhileConsulting(db.path());
    ASSERT_EQ(whole.replacement.exitCode, 0) << whole.replacement.err.toStdString();
    EXPECT_EQ(whole.replacement.err, QString());
    const KobriRun replaced = runKobri(yearOf(db.path()));
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    ASSERT_GT(replaced.out.count(u'\n'), 100) << "the demo year has hundreds of loads";
    bool sawTheNew = false;
    for (const QString& seen : whole.seen) {
        EXPECT_TRUE(seen == (sawTheNew ? replaced.out : old.out) || seen == replaced.out)
            << "a consultation saw neither the old data nor the new:\n"
            << seen.left(2000).toStdString();
        sawTheNew = sawTheNew || seen == replaced.out;
    }
    std::printf("replacement of %lld ms, %lld consultations alongside\n", whole.elapsedMs,
                static_cast<long long>(whole.seen.size()));

    // Replacements killed along the way: the data they replace are the same, so whatever moment a kill meets, the
    // consultations must give the same result before, during and after it.
    for (const double moment : {0.2, 0.5, 0.8}) {
        const Alongside killed = replaceWhileConsulting(db.path(), int(moment * double(whole.elapsedMs)));
        SCOPED_TRACE(moment);
        for (const QString& seen : killed.seen)
            EXPECT_EQ(seen, replaced.out) << "a consultation during the replacement";
        const KobriRun after = runKobri(yearOf(db.path()));
        EXPECT_EQ(after.exitCode, 0) << after.err.toStdString();
        EXPECT_EQ(after.out, replaced.out) << "the data after the kill";
    }
}

} // namespace
