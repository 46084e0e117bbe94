#include "EmbeddedEngine.h"

#include "EmbeddedRows.h"
#include "HostDbScripts.h"
#include "RolePassword.h"
#include "ServerFunctions.h"
#include "Statement.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"
#include "db/sqlite/SqlFunctions.h"

#include <sqlite3.h>

namespace kobri::hostdb {

namespace {

void execScript(sqlite3* db, const char* sql)
{
    db::FaultInjection::step(db);
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw db::DbError(message);
    }
}

/// Runs work inside one transaction, rolled back when it raises.
template <typename Work> void inTransaction(sqlite3* db, Work work)
{
    execScript(db, "BEGIN");
    try {
        work();
        execScript(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

/// The page cache of a connection, which also bounds the memory of each sort before it goes to a temporary file. The
/// engine's default of 2 MB made a year at scale 16 hold 9 MB more, for no time saved.
constexpr const char* pageCache = "PRAGMA cache_size = -1000";

/// The engine keeps no statistics unless told, and without them takes every table to be as large as any other: it
/// then read the load statement's items of boxed products by a scan of every order item ever recorded, so that a
/// week cost as much as the company's whole history. Declaring that items are the largest table, a few per order,
/// makes it reach them through the period's orders. ANALYZE is not used: on a year of data its statistics chose
/// plans forty times slower for the whole statement. It only runs on the one-row configuration table, to make the
/// engine's statistics table, and on sqlite_schema, to have the declared rows read.
constexpr const char* plannerStatistics =
    "ANALYZE KOBRI__CONFIG_KOBRI; DELETE FROM sqlite_stat1;"
    "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES"
    " ('KOBRI_VEN__ITEM_PEDIDO', 'KOBRI_VEN__ITEM_PEDIDO_PEDIDO', '1000000 4'),"
    " ('KOBRI_VEN__ITEM_PEDIDO', 'sqlite_autoindex_KOBRI_VEN__ITEM_PEDIDO_1', '1000000 1');"
    "ANALYZE sqlite_schema;";

} // namespace

void EmbeddedEngine::prepareConnection(const QString& user)
{
    db::dialect::SqlFunctions::install(m_db);
    installServerFunctions(m_db, user);
    execScript(m_db, "PRAGMA foreign_keys = OFF; PRAGMA synchronous = NORMAL; PRAGMA temp_store = FILE; "
                     "SELECT count(*) FROM sqlite_master;");
    execScript(m_db, pageCache);
    execScript(m_db, scripts::session);
}

void EmbeddedEngine::useWriteAheadLog()
{
    execScript(m_db, "PRAGMA journal_mode = WAL;");
}

bool EmbeddedEngine::hasTables()
{
    Statement st(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' LIMIT 1");
    return st.step();
}

void EmbeddedEngine::createSchema()
{
    inTransaction(m_db, [this] {
        execScript(m_db, scripts::schema);
        execScript(m_db, scripts::reference);
        execScript(m_db, plannerStatistics);
    });
}

void EmbeddedEngine::seed(const std::function<void(RowTarget&)>& generate)
{
    // A cache large enough that the transaction's pages stay in memory until the commit.
    execScript(m_db, "PRAGMA cache_size = -262144");
    inTransaction(m_db, [&] {
        EmbeddedRows rows(m_db);
        generate(rows);
    });
    execScript(m_db, pageCache);
}

void EmbeddedEngine::setRolePassword(const QString& role, const QString& password)
{
    const RolePassword stored = RolePassword::make(password);
    Statement st(m_db, "INSERT OR REPLACE INTO HOSTDB__ROLE_PASSWORD (ROLE, SALT, HASH) VALUES (?1, ?2, ?3)");
    st.bind(1, role.trimmed().toUpper());
    st.bind(2, stored.salt());
    st.bind(3, stored.hash());
    st.step();
}

} // namespace kobri::hostdb
