// Fetch throughput of the dataset against a bare sqlite3 step loop over the same 200,000-row result.
#include "FixtureDatabase.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int rowCount = 200000;
const char* const statement = "select id, nome, valor, peso, data, codigo from kobri.item order by id";
const char* const sqliteStatement = "SELECT ID, NOME, VALOR, PESO, DATA, CODIGO FROM KOBRI__ITEM ORDER BY ID";

FixtureDatabase& fixture()
{
    static FixtureDatabase* db = [] {
        auto* f = new FixtureDatabase;
        f->exec(QStringLiteral(
            "CREATE TABLE KOBRI__ITEM (ID INTEGER PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER, PESO NUMBER, "
            "DATA DATE, CODIGO INTEGER);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO KOBRI__ITEM SELECT i, 'Produto número ' || i, i * 1.25, i % 977 * 0.5, "
            "date('2026-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', i % 50 FROM n;")
                    .arg(rowCount));
        return f;
    }();
    return *db;
}

void rawSqliteLoop(benchmark::State& state)
{
    sqlite3* db = kobri::db::sqliteHandle(fixture().connection());
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sqliteStatement, -1, &stmt, nullptr);
        qint64 checksum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            checksum += sqlite3_column_int64(stmt, 0);
            checksum += sqlite3_column_bytes(stmt, 1) + (sqlite3_column_text(stmt, 1) != nullptr);
            checksum += qint64(sqlite3_column_double(stmt, 2) + sqlite3_column_double(stmt, 3));
            checksum += sqlite3_column_bytes(stmt, 4) + (sqlite3_column_text(stmt, 4) != nullptr);
            checksum += sqlite3_column_int64(stmt, 5);
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void queryFetch(benchmark::State& state)
{
    fixture();
    for (auto _ : state) {
        kobri::db::Query q;
        q.setSqlText(QString::fromLatin1(statement));
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

} // namespace

BENCHMARK(rawSqliteLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(queryFetch)->Unit(benchmark::kMillisecond);
