#include "HostDatabase.h"

#include "DocumentWriter.h"
#include "EmbeddedEngine.h"
#include "FreightBillSeeder.h"
#include "LoadSeeder.h"
#include "MasterDataSeeder.h"
#include "Prng.h"
#include "TemporaryFiles.h"
#include "db/DbError.h"
#include "db/sqlite/SqliteConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kobri::hostdb
{

namespace
{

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
                EmbeddedEngine file(db::sqliteHandle(db));
                file.prepareConnection(user);
                if (create) {
                    file.useWriteAheadLog();
                    if (!file.hasTables())
                        file.createSchema();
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
    HostEngine::of(db)->createSchema();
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
    HostEngine::of(db)->seed([&](RowTarget& rows) { generate(rows, scale, today); });
}

void setRolePassword(QSqlDatabase& db, const QString& role, const QString& password)
{
    HostEngine::of(db)->setRolePassword(role, password);
}

} // namespace kobri::hostdb
