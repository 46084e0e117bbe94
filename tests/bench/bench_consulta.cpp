// The shipped-loads consultation over a full year of the demo database at growing scales: the statement on the
// embedded engine (prepare, bind, step through every row) apart from the whole consultation (binding to a
// filled client-side dataset); the difference is the client's fetch into the dataset.
#include "HostDatabase.h"
#include "db/Database.h"
#include "db/DateTime.h"
#include "db/ParamParser.h"
#include "db/Session.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/SqliteEmitter.h"
#include "loads/LoadQuery.h"
#include "loads/LoadStatements.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace
{

// A fixed reference day, so every run seeds and filters the same data.
const QDate kToday(2026, 12, 15);

/// One seeded database per scale, built on first use and kept for the whole run.
struct DemoDatabase {
    QTemporaryDir dir;
    QString connectionName;
    kobri::db::Handle handle = 0;
};

DemoDatabase& demoDatabase(int scale)
{
    // Keyed by scale; entries last for the whole run, so each scale is seeded only once however
    // many benchmarks ask for it.
    static std::map<int, std::unique_ptr<DemoDatabase>> databases;
    auto& slot = databases[scale];
    if (!slot) {
        slot = std::make_unique<DemoDatabase>();
        slot->connectionName = QStringLiteral("bench-scale-%1").arg(scale);
        QSqlDatabase db = kobri::hostdb::open(slot->dir.filePath(QStringLiteral("demo.db")), QStringLiteral("kobri"),
                                              slot->connectionName, true);
        kobri::hostdb::seed(db, {scale, kToday, false});
        // Registering the named connection yields the handle that Database::attach takes in the
        // benchmark.
        slot->handle = kobri::db::Session::instance().registerConnection(slot->connectionName);
    }
    return *slot;
}

kobri::loads::LoadFilter fullYear()
{
    kobri::loads::LoadFilter filter;
    // 364 days back plus the reference day itself spans 365 days, both ends included.
    filter.dataInicial = kobri::db::toOleDate(kToday.addDays(-364));
    filter.dataFinal = kobri::db::toOleDate(kToday);
    return filter;
}

/// The statement alone on the engine: prepare, bind, step through every row without keeping any.
double engineMilliseconds(sqlite3* db, const kobri::loads::LoadFilter& filter)
{
    const kobri::db::ParsedSql parsed = kobri::db::parseParams(kobri::loads::LoadStatements::qrRomaneio().join('\n'));
    // Only the first statement of the translation is run.
    const QByteArray sql = kobri::db::dialect::translateForSqlite(parsed.numbered).constFirst().toUtf8();
    QElapsedTimer timer;
    // Timing starts before prepare, so the figure covers preparing, binding and stepping.
    timer.start();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    const std::map<QString, double> numbers = {{"SEQUENCIAL_TRANSPORTADORA", filter.sequencialTransportadora},
                                               {"CODIGO_EMPRESA", filter.codigoEmpresa},
                                               {"CODIGO_VEICULO", filter.codigoVeiculo}};
    const std::map<QString, double> dates = {{"DATA_INICIAL", filter.dataInicial}, {"DATA_FINAL", filter.dataFinal}};
    // Parameters bind by position in parsed order: names found in the numbers map bind as doubles;
    // every other name is looked up among the dates and bound as ISO text, and a name in neither
    // map makes at() throw.
    for (int i = 0; i < int(parsed.names.size()); ++i) {
        const QString name = parsed.names[i].toUpper();
        if (numbers.count(name))
            sqlite3_bind_double(stmt, i + 1, numbers.at(name));
        else
            sqlite3_bind_text(stmt, i + 1, kobri::db::oleToIso(dates.at(name)).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
    }
    // Rows are stepped through but no column is read.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_ConsultaCargasExpedidas(benchmark::State& state)
{
    DemoDatabase& demo = demoDatabase(int(state.range(0)));
    kobri::db::Database database(QStringLiteral("Data_Base"));
    database.attach(demo.handle);
    sqlite3* engine = kobri::db::sqliteHandle(QSqlDatabase::database(demo.connectionName, false));
    const kobri::loads::LoadFilter year = fullYear();
    kobri::loads::LoadQuery loads;
    double engineTotal = 0;
    double wholeTotal = 0;
    // Only loads.open is added to wholeTotal; the engine run happens with timing paused, so the
    // library's own timing leaves it out as well.
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        loads.open(year);
        wholeTotal += double(timer.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        engineTotal += engineMilliseconds(engine, year);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["loads"] = loads.query().recordCount();
    state.counters["query_ms"] = engineTotal / n;
    // client_ms is the whole time minus the engine time, per iteration; for example, 120 ms whole
    // and 80 ms on the engine give 40 ms for the client.
    state.counters["client_ms"] = (wholeTotal - engineTotal) / n;
}

// One iteration per scale, as each iteration opens the consultation and also runs the statement on
// its own.
BENCHMARK(BM_ConsultaCargasExpedidas)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
