// Several desktops at once on one server database, under one account: each records and clears its accounting
// inconsistencies through the library (accounting_worker) while others consult the loads with `kobri consulta`.
// None may see another's rows, lose or keep its own, or meet a deadlock or a serialization failure; the whole run is
// bounded in time.
#include "KobriProcess.h"
#include "LoadFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int Desktops = 5;
constexpr int Rounds = 30;
constexpr int Consultations = 10;
constexpr int Loads = 4;
constexpr int TimeLimitMs = 240000;

std::unique_ptr<QProcess> startWorker(const QString& uri, int desktop)
{
    auto process = std::make_unique<QProcess>();
    process->start(QDir(qEnvironmentVariable("KOBRI_BIN_DIR")).filePath(QStringLiteral("accounting_worker")),
                   {uri, QString::number(desktop), QString::number(Rounds), QString::number(Loads)});
    return process;
}

TEST(SeveralDesktopsOnOneServer, EachSeesAndClearsExactlyItsOwnRowsWithoutDeadlock)
{
    LoadFixture db;
    for (int romaneio = 1; romaneio <= Loads; ++romaneio) {
        db.addLoad(romaneio);
        db.addOrder(romaneio * 10, romaneio);
        db.addItem(romaneio * 100, romaneio * 10, {{"QUANTIDADE_PESO", 50 * romaneio}});
    }
    const QStringList consulta = {"consulta", "--db", db.path(), "--empresa", "1", "--de", "01/03/2026",
                                  "--ate", "31/03/2026"};
    const KobriRun before = runKobri(consulta);
    ASSERT_EQ(before.exitCode, 0) << before.err.toStdString();
    ASSERT_EQ(before.out.count(u'\n'), Loads + 1) << before.out.toStdString();

    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> desktops;
    for (int desktop = 1; desktop <= Desktops; ++desktop)
        desktops.push_back(startWorker(db.path(), desktop));
    for (int i = 0; i < Consultations; ++i) {
        const KobriRun during = runKobri(consulta);
        EXPECT_EQ(during.exitCode, 0) << during.err.toStdString();
        EXPECT_EQ(during.out, before.out) << "consultation " << i;
    }
    for (int desktop = 1; desktop <= Desktops; ++desktop) {
        QProcess& process = *desktops[desktop - 1];
        const bool finished = process.waitForFinished(int(std::max<qint64>(1, TimeLimitMs - clock.elapsed())));
        if (!finished)
            process.kill();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(finished) << "desktop " << desktop << " still running after " << TimeLimitMs << " ms";
        EXPECT_EQ(process.exitCode(), 0) << "desktop " << desktop << ": " << err.toStdString();
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), QStringLiteral("rodadas %1").arg(Rounds));
        EXPECT_FALSE(err.contains(QStringLiteral("deadlock")) || err.contains(QStringLiteral("serializ")))
            << err.toStdString();
    }
    std::printf("%d desktops x %d rounds of record, screen and clear, %d consultations alongside: %lld ms\n", Desktops,
                Rounds, Consultations, clock.elapsed());
}

} // namespace
