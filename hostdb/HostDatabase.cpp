#include "HostDatabase.h"

#include "DocumentWriter.h"
#include "EmbeddedRows.h"
#include "FreightBillSeeder.h"
#include "HostDbScripts.h"
#include "LoadSeeder.h"
#include "MasterDataSeeder.h"
#include "Prng.h"
#include "RolePassword.h"
#include "ServerDatabase.h"
#include "ServerFunctions.h"
#include "Statement.h"
#include "TemporaryFiles.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"
#include "db/postgres/PostgresConnection.h"
#include "db/sqlite/SqlFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kobri::hostdb
{

namespace
{

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw db::DbError(QStringLiteral("A conexão '%1' não é do banco embutido").arg(db.connectionName()));
    return *static_cast<sqlite3* const*>(v.constData());
}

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

bool hasTables(sqlite3* db)
{
    Statement st(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' LIMIT 1");
    return st.step();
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

/// Temporary tables and the runs of large sorts go to temporary files, which move into memory when the disk refuses
/// them (installTemporaryFileFallback); reading the schema also reads the file header, so a file that is not a
/// database fails here. The connection's own tables are made last, in memory, even on a read-only file.
void prepareConnection(sqlite3* handle, const QString& user)
{
    db::dialect::SqlFunctions::install(handle);
    installServerFunctions(handle, user);
    execScript(handle, "PRAGMA foreign_keys = OFF; PRAGMA synchronous = NORMAL; PRAGMA temp_store = FILE; "
                       "SELECT count(*) FROM sqlite_master;");
    execScript(handle, pageCache);
    execScript(handle, scripts::session);
}

const QString busyTimeout = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");

bool writable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

/// Whether the file's header says it is in WAL mode (its read and write versions are 2).
bool inWalMode(const QString& path)
{
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(20) : QByteArray();
    return header.size() == 20 && header.at(18) == 2 && header.at(19) == 2;
}

/// The name and options the driver opens a file with.
struct Connection {
    QString databaseName;
    QString options;
};

/// Why there is no database file at @p path: nothing there, a folder, or a folder on the way the user may not enter.
QString missingFile(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == EACCES)
        return QStringLiteral("Sem permissão para chegar ao banco de dados %1: uma pasta do caminho não pode ser "
                              "aberta por este usuário. Peça acesso ao administrador ou use uma cópia sua (%2).")
            .arg(path, QString::fromLocal8Bit(std::strerror(EACCES)));
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("%1 é uma pasta, não um banco de dados: informe o arquivo do banco.").arg(path);
    return QStringLiteral("Banco de dados não encontrado: %1 (confira o caminho).").arg(path);
}

/**
 * How an existing file is opened, never created nor changed by the opening itself: read and write where the user
 * may write the file and its folder (the journal lives there), else read only. A file in WAL mode needs its
 * shared-memory file beside it; where that does not exist and cannot be made, the file is read as immutable (this
 * process then sees no changes that another may make while it reads).
 */
Connection existingFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw db::DbError(missingFile(path));
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0)
        throw db::DbError(QStringLiteral("Sem permissão para ler o banco de dados %1: peça acesso ao administrador "
                                         "ou use uma cópia sua (%2).")
                              .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (info.size() == 0)
        throw db::DbError(QStringLiteral("Banco de dados vazio: %1").arg(path));
    const bool readOnly = !writable(path) || !writable(info.absolutePath());
    QString parameters = readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw");
    if (readOnly && inWalMode(path) && !QFileInfo::exists(path + QStringLiteral("-shm")))
        parameters += QStringLiteral("&immutable=1");
    return {QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) + parameters,
            busyTimeout + QStringLiteral(";QSQLITE_OPEN_URI") +
                (readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString())};
}

} // namespace

QSqlDatabase open(const QString& path, const QString& user, const QString& connectionName, bool create)
{
    installTemporaryFileFallback();
    const Connection connection = create ? Connection{path, busyTimeout} : existingFile(path);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(connection.databaseName);
        db.setConnectOptions(connection.options);
        db.setUserName(user);
        if (db.open()) {
            try {
                sqlite3* handle = handleOf(db);
                prepareConnection(handle, user);
                if (create) {
                    execScript(handle, "PRAGMA journal_mode = WAL;");
                    if (!hasTables(handle))
                        createSchema(db);
                }
                return db;
            } catch (const std::exception& e) {
                failure = messageOf(e);
            }
            db.close();
        } else {
            failure = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    throw db::DbError(QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(path, failure));
}

void createSchema(QSqlDatabase& db)
{
    if (db::PostgresConnection::handleOf(db))
        return server::createSchema(db);
    sqlite3* handle = handleOf(db);
    inTransaction(handle, [handle] {
        execScript(handle, scripts::schema);
        execScript(handle, scripts::reference);
        execScript(handle, plannerStatistics);
    });
}

namespace
{

/// Writes the demo data: the same scale and today always give the same rows, in the same order.
void generate(RowTarget& rows, int scale, const QDate& today)
{
    Prng prng(0x6B6F627269ull ^ (quint64(scale) << 40) ^ quint64(today.toJulianDay()));
    MasterData data;
    MasterDataSeeder(rows, prng, scale, data).run();
    DocumentWriter documents(rows, prng, data);
    LoadSeeder(rows, prng, scale, today, data, documents).run();
    FreightBillSeeder(rows, prng, scale, today, data, documents).run();
}

} // namespace

void seed(QSqlDatabase& db, const SeedOptions& options)
{
    if (options.empty)
        return;
    const int scale = std::max(1, options.scale);
    const QDate today = options.today.isValid() ? options.today : QDate::currentDate();
    if (db::PostgresConnection::handleOf(db))
        return server::seed(db, [&](RowTarget& rows) { generate(rows, scale, today); });
    sqlite3* handle = handleOf(db);
    // A cache large enough that the transaction's pages stay in memory until the commit.
    execScript(handle, "PRAGMA cache_size = -262144");
    inTransaction(handle, [&] {
        EmbeddedRows rows(handle);
        generate(rows, scale, today);
    });
    execScript(handle, pageCache);
}

void setRolePassword(QSqlDatabase& db, const QString& role, const QString& password)
{
    if (db::PostgresConnection::handleOf(db))
        return server::setRolePassword(db, role, password);
    const RolePassword stored = RolePassword::make(password);
    Statement st(handleOf(db), "INSERT OR REPLACE INTO HOSTDB__ROLE_PASSWORD (ROLE, SALT, HASH) VALUES (?1, ?2, ?3)");
    st.bind(1, role.trimmed().toUpper());
    st.bind(2, stored.salt());
    st.bind(3, stored.hash());
    st.step();
}

} // namespace kobri::hostdb
