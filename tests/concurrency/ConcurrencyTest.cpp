// Several desktops at once on one server database, under one account: each records and clears its accounting
// inconsistencies through the library (accounting_worker) while others consult the loads with `kobri consulta` and
// refresh and print the freight-bill list with `kobri imprime-ctrc`.
// None may see another's rows, lose or keep its own, or meet a deadlock or a serialization failure; the whole run is
// bounded in time.
#include "KobriProcess.h"
#include "LoadFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Five worker processes run at once, each doing Rounds rounds of record, screen and clear.
constexpr int Desktops = 5;
constexpr int Rounds = 30;
constexpr int Consultations = 10;
// The fixture seeds this many loads, and each worker receives the same number as the load count
// its own consultation must return.
constexpr int Loads = 4;
constexpr int Bills = 3;
// Each of the Consultations iterations starts this many print processes, 10 × 3 = 30 prints in
// all.
constexpr int PrintersPerConsultation = 3;
// Bounds each printer wait, and is also the total budget for the workers, measured from when they
// start; 240000 ms is four minutes.
constexpr int TimeLimitMs = 240000;

/// Starts a program built beside the tests (KOBRI_BIN_DIR) without waiting for it.
std::unique_ptr<QProcess> startProgram(const QString& name, const QStringList& args)
{
    // The process is only started, not awaited. A program that fails to start shows up later,
    // through the waits and exit codes checked below.
    auto process = std::make_unique<QProcess>();
    process->start(QDir(qEnvironmentVariable("KOBRI_BIN_DIR")).filePath(name), args);
    return process;
}

std::unique_ptr<QProcess> startWorker(const QString& uri, int desktop)
{
    // Arguments go in the order accounting_worker reads them: URI, WORKER, ROUNDS, LOADS. The
    // desktop number is the worker tag, so each desktop's keys differ from every other's.
    return startProgram(QStringLiteral("accounting_worker"),
                        {uri, QString::number(desktop), QString::number(Rounds), QString::number(Loads)});
}

/// Bills 1 to Bills of company 1, pending, with the sender, addressee, cargo and cities the freight-bill list joins.
void addFreightBills(LoadFixture& db)
{
    // Entity 10 is both sender and addressee of every bill, and city 100 is both pickup and
    // delivery city, so each bill finds the rows the list joins.
    db.insert(QStringLiteral("KOBRI_VEN__ENTIDADE"), {{"ID_ENTIDADE", 10}, {"NOME", "Remetente Ltda"}});
    db.insert(QStringLiteral("KOBRI_FIN__CIDADE"), {{"ID_CIDADE", 100}, {"DESCRICAO", "Chapecó"}, {"UF", "SC"}});
    // Bills 1 to 3 match the "--ctrc 1,2,3" list in printArgs. All are pending and dated within
    // the March 2026 period that printArgs asks for.
    for (int bill = 1; bill <= Bills; ++bill)
        db.insert(QStringLiteral("KOBRI_PEC__FRETE_CTRC"), {{"ID_FRETE_CTRC", bill},
                                                            {"CODIGO_EMPRESA", 1},
                                                            {"NUMERO_CTRC", bill},
                                                            {"DATA_EMISSAO", "2026-03-05 00:00:00"},
                                                            {"SITUACAO", "P"},
                                                            {"ID_ENTIDADE_REMETENTE", 10},
                                                            {"ID_ENTIDADE_DESTINATARIO", 10},
                                                            {"ID_NATUREZA_CARGA", 1},
                                                            {"ID_CIDADE_COLETA", 100},
                                                            {"ID_CIDADE_ENTREGA", 100}});
}

QStringList printArgs(const QString& db, const QString& output)
{
    // Every print asks for the same company, period and bills and differs only by output file.
    // Each output must therefore equal the reference print made before the load.
    return {"imprime-ctrc", "--db",  db,           "--layout", "dastrine", "--empresa", "1",   "--de",
            "01/03/2026",   "--ate", "31/03/2026", "--ctrc",   "1,2,3",    "--saida",   output};
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing output fails the comparison
    // instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SeveralDesktopsOnOneServer, EachSeesAndClearsExactlyItsOwnRowsWithoutDeadlock)
{
    LoadFixture db;
    // Loads 1 to 4 each get order romaneio×10 and item romaneio×100. Load 3, for example, has
    // order 30, item 300 and weight 150.
    for (int romaneio = 1; romaneio <= Loads; ++romaneio) {
        db.addLoad(romaneio);
        db.addOrder(romaneio * 10, romaneio);
        db.addItem(romaneio * 100, romaneio * 10, {{"QUANTIDADE_PESO", 50 * romaneio}});
    }
    addFreightBills(db);
    const QStringList consulta = {"consulta", "--db",       db.path(), "--empresa", "1",
                                  "--de",     "01/03/2026", "--ate",   "31/03/2026"};
    const KobriRun before = runKobri(consulta);
    ASSERT_EQ(before.exitCode, 0) << before.err.toStdString();
    // On the quiet database the consultation prints Loads + 1 lines, 5 for 4 loads. Every later
    // consultation must reproduce this output exactly.
    ASSERT_EQ(before.out.count(u'\n'), Loads + 1) << before.out.toStdString();
    const QTemporaryDir prints;
    // The reference print, made before any worker starts; its stdout must begin with "3 CTRC".
    const KobriRun printedBefore = runKobri(printArgs(db.path(), prints.filePath(QStringLiteral("antes.json"))));
    ASSERT_EQ(printedBefore.exitCode, 0) << printedBefore.err.toStdString();
    ASSERT_TRUE(printedBefore.out.startsWith(QStringLiteral("%1 CTRC").arg(Bills))) << printedBefore.out.toStdString();
    const QByteArray printed = contents(prints.filePath(QStringLiteral("antes.json")));
    // Names each output "<consultation>-<printer>.json", e.g. 2-1.json, so no two printers write
    // the same file.
    const auto printPath = [&](int consultation, int printer) {
        return prints.filePath(QStringLiteral("%1-%2.json").arg(consultation).arg(printer));
    };

    // Started just before the workers, so the final waits can use whatever remains of TimeLimitMs.
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> desktops;
    for (int desktop = 1; desktop <= Desktops; ++desktop)
        desktops.push_back(startWorker(db.path(), desktop));
    // Each iteration starts its printers, runs one consultation synchronously while the workers
    // and printers are running, then waits for those printers.
    for (int i = 0; i < Consultations; ++i) {
        std::vector<std::unique_ptr<QProcess>> printers;
        for (int p = 0; p < PrintersPerConsultation; ++p)
            printers.push_back(startProgram(QStringLiteral("kobri"), printArgs(db.path(), printPath(i, p))));
        const KobriRun during = runKobri(consulta);
        EXPECT_EQ(during.exitCode, 0) << during.err.toStdString();
        EXPECT_EQ(during.out, before.out) << "consultation " << i;
        for (int p = 0; p < PrintersPerConsultation; ++p) {
            QProcess& printer = *printers[p];
            EXPECT_TRUE(printer.waitForFinished(TimeLimitMs)) << "print " << i << "-" << p;
            EXPECT_EQ(printer.exitCode(), 0) << QString::fromUtf8(printer.readAllStandardError()).toStdString();
            EXPECT_EQ(contents(printPath(i, p)), printed) << "print " << i << "-" << p;
        }
    }
    for (int desktop = 1; desktop <= Desktops; ++desktop) {
        QProcess& process = *desktops[desktop - 1];
        // The wait is the remaining budget, floored at 1 ms so a negative value is never passed.
        // Because elapsed grows, the desktops share one budget: after 200000 ms, the rest have at
        // most 40000 ms between them.
        const bool finished = process.waitForFinished(int(std::max<qint64>(1, TimeLimitMs - clock.elapsed())));
        if (!finished)
            process.kill();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(finished) << "desktop " << desktop << " still running after " << TimeLimitMs << " ms";
        EXPECT_EQ(process.exitCode(), 0) << "desktop " << desktop << ": " << err.toStdString();
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                  QStringLiteral("rodadas %1").arg(Rounds));
        // Worker stderr is scanned for "deadlock" or "serializ", the second also covering
        // serialization and serializable wording.
        EXPECT_FALSE(err.contains(QStringLiteral("deadlock")) || err.contains(QStringLiteral("serializ")))
            << err.toStdString();
    }
    std::printf("%d desktops x %d rounds of record, screen and clear, %d consultations and %d freight-bill prints "
                "alongside: %lld ms\n",
                Desktops, Rounds, Consultations, Consultations * PrintersPerConsultation, clock.elapsed());
}

} // namespace
