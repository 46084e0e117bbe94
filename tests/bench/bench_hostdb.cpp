// Embedded host database: demo data generation, the server functions the load query calls per row, and what a host
// session costs per statement of its own and per attachment of the library's component.
#include "HostDatabase.h"
#include "HostSession.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/Session.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

const QDate today(2024, 3, 5);

/// One seeded database (scale 1) shared by the function benchmarks.
QSqlDatabase& seededDatabase()
{
    static QTemporaryDir dir;
    static QSqlDatabase db = [] {
        QSqlDatabase opened = kobri::hostdb::open(dir.filePath("bench.db"), "KOBRI", "bench-hostdb", true);
        kobri::hostdb::seed(opened, {1, today, false});
        return opened;
    }();
    return db;
}

qint64 countOf(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    q.exec(sql);
    return q.next() ? q.value(0).toLongLong() : 0;
}

void BM_SeedScale1(benchmark::State& state)
{
    int run = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString name = QStringLiteral("bench-seed-%1").arg(run++);
        {
            QSqlDatabase db = kobri::hostdb::open(dir.filePath("seed.db"), "KOBRI", name, true);
            kobri::hostdb::seed(db, {1, today, false});
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}
BENCHMARK(BM_SeedScale1)->Unit(benchmark::kMillisecond)->Iterations(3);

/// A function called once per row of a table; items processed = calls. With state.range(0) = 1 the
/// database changes before each pass, so no result is known from the previous pass.
void callPerRow(benchmark::State& state, const QString& table, const QString& call)
{
    QSqlDatabase& db = seededDatabase();
    const qint64 rows = countOf(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    for (auto _ : state) {
        if (state.range(0)) {
            state.PauseTiming();
            QSqlQuery(db).exec("UPDATE DUAL SET DUMMY = 'X'");
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(countOf(db, QStringLiteral("SELECT SUM(%1) FROM %2").arg(call, table)));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_ValorPedido(benchmark::State& state)
{
    callPerRow(state, "KOBRI_VEN__PEDIDO", "KOBRI_VEN__VALOR_PEDIDO(SEQUENCIAL_PEDIDO)");
}
BENCHMARK(BM_ValorPedido)->Unit(benchmark::kMillisecond)->ArgName("afterChange")->Arg(0)->Arg(1);

void BM_PermissaoEmpresa(benchmark::State& state)
{
    callPerRow(state, "KOBRI_VEN__ROMANEIO", "KOBRI__PERMISSAO_EMPRESA(CODIGO_EMPRESA)");
}
BENCHMARK(BM_PermissaoEmpresa)->Unit(benchmark::kMillisecond)->ArgName("afterChange")->Arg(0)->Arg(1);

/// The session's handle of the seeded database, registered once as a host registers its connection.
kobri::db::Handle seededHandle()
{
    seededDatabase();
    static const kobri::db::Handle handle = kobri::db::Session::instance().registerConnection("bench-hostdb");
    return handle;
}

/// A statement the host runs on its own session: setting the company, as its login does.
void BM_HostSessionStatement(benchmark::State& state)
{
    const kobri::db::Handle handle = seededHandle();
    for (auto _ : state)
        setCurrentCompany(handle, 1);
}
BENCHMARK(BM_HostSessionStatement)->Unit(benchmark::kMicrosecond);

/// What DBSync does to the library's component: attach it to the host's handle and run a first statement.
void BM_AttachAndQuery(benchmark::State& state)
{
    const kobri::db::Handle handle = seededHandle();
    kobri::db::Database component(QStringLiteral("bench-component"));
    const kobri::db::ParsedSql sql = kobri::db::parseParams(QStringLiteral("SELECT DUMMY FROM DUAL"));
    for (auto _ : state) {
        component.attach(handle);
        benchmark::DoNotOptimize(component.connection().run(sql, {}));
        component.attach(0);
    }
}
BENCHMARK(BM_AttachAndQuery)->Unit(benchmark::kMicrosecond);

} // namespace
