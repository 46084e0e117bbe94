// Prints the embedded engine's plan (EXPLAIN QUERY PLAN) of the consultation's statements as the adapter
// translates them: the load query and the documents of one load. Usage: consulta_plan DATABASE_FILE
#include "HostDatabase.h"
#include "db/ParamParser.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/SqliteEmitter.h"
#include "loads/LoadStatements.h"

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

/// Prints the plan's rows as an indented tree, each row under its parent.
void printPlan(sqlite3* db, const QStringList& oracleLines)
{
    const kobri::db::ParsedSql parsed = kobri::db::parseParams(oracleLines.join(QLatin1Char('\n')));
    const QByteArray sql =
        "EXPLAIN QUERY PLAN " + kobri::db::dialect::translateForSqlite(parsed.numbered).constFirst().toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return;
    }
    std::map<int, int> depth;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int id = sqlite3_column_int(stmt, 0);
        const int parent = sqlite3_column_int(stmt, 1);
        depth[id] = parent == 0 ? 0 : depth[parent] + 1;
        std::printf("%*s%s\n", 2 * depth[id], "", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    }
    sqlite3_finalize(stmt);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: consulta_plan DATABASE_FILE\n");
        return 2;
    }
    const QSqlDatabase db =
        kobri::hostdb::open(QString::fromLocal8Bit(argv[1]), QStringLiteral("kobri"), QStringLiteral("plan"), false);
    sqlite3* engine = kobri::db::sqliteHandle(db);
    std::printf("== load query (Qr_Romaneio)\n");
    printPlan(engine, kobri::loads::LoadStatements::qrRomaneio());
    std::printf("== documents of one load (Qr_NotaSaida)\n");
    printPlan(engine, kobri::loads::LoadStatements::qrNotaSaida());
    return 0;
}
