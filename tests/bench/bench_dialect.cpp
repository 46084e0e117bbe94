// Cost of the Oracle dialect: rewriting the largest statements, and the dialect's functions per row.
#include "platform/db/dialect/WorkloadStatements.h"

#include "db/ParamParser.h"
#include "db/sqlite/SqlFunctions.h"
#include "db/sqlite/SqliteEmitter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace
{

using kobri::db::dialect::test::workloadStatements;

// Returns the named workload statement with its parameters numbered, or empty text when no name
// matches.
QString numberedStatement(const char* name)
{
    for (const auto& s : workloadStatements())
        if (qstrcmp(s.name, name) == 0)
            return kobri::db::parseParams(s.sql).numbered;
    return {};
}

void translateStatement(benchmark::State& state, const char* name)
{
    const QString sql = numberedStatement(name);
    // Only the translation is timed; the parameter parsing happened once, above.
    for (auto _ : state)
        benchmark::DoNotOptimize(kobri::db::dialect::translateForSqlite(sql));
}

void BM_TranslateLoadQuery(benchmark::State& state)
{
    translateStatement(state, "load query");
}
BENCHMARK(BM_TranslateLoadQuery)->Unit(benchmark::kMicrosecond);

void BM_TranslateLoadDocumentsQuery(benchmark::State& state)
{
    translateStatement(state, "load documents");
}
BENCHMARK(BM_TranslateLoadDocumentsQuery)->Unit(benchmark::kMicrosecond);

/// Month text, masked number and case-sensitive LIKE over n rows of a table of dates.
void BM_DialectFunctionsPerRow(benchmark::State& state)
{
    sqlite3* db = nullptr;
    // A fresh in-memory database per run, with the dialect functions registered before any
    // translated statement calls them.
    sqlite3_open(":memory:", &db);
    kobri::db::dialect::SqlFunctions::install(db);
    // Fills T with rows 1 to n, where n is the benchmark argument: the dates cycle through 365
    // days from the first of the year, and the text is "Cliente " followed by the row number.
    const QString fill = QStringLiteral("CREATE TABLE T (N INTEGER, D TEXT, S TEXT);"
                                        "WITH RECURSIVE R(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM R WHERE N < %1) "
                                        "INSERT INTO T SELECT N, DATE('2024-01-01', '+' || (N % 365) || ' days') || ' "
                                        "10:00:00', 'Cliente ' || N FROM R;")
                             .arg(state.range(0));
    sqlite3_exec(db, fill.toUtf8().constData(), nullptr, nullptr, nullptr);
    const QString sql = kobri::db::dialect::translateForSqlite(
                            QStringLiteral("select initcap(to_char(d, 'mon/yyyy')), to_char(mod(n, 100), '09') from t "
                                           "where s like 'Cliente 1%'"))
                            .first();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    // Each iteration steps the same prepared statement to its end and then resets it, so
    // preparation is not timed.
    for (auto _ : state) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Counting rows as items turns the timing into a per-row rate: n rows times the number of
    // iterations.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DialectFunctionsPerRow)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
