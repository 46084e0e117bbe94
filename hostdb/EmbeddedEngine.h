#pragma once

#include "HostEngine.h"

struct sqlite3;

namespace kobri::hostdb {

/// The host database in the embedded file, through the sqlite3 handle of its open QSQLITE connection.
class EmbeddedEngine : public HostEngine {
public:
    explicit EmbeddedEngine(sqlite3* db) : m_db(db) {}

    /**
     * Sets a connection just opened up for the host's statements: the dialect's SQL functions, the server functions
     * with @p user as the session user, foreign keys off, temporary tables and the runs of large sorts in temporary
     * files (which move into memory when the disk refuses them: installTemporaryFileFallback), and last the
     * connection's own tables (in memory, even on a read-only file). Reading the schema also reads the file's header,
     * so a file that is not a database fails here. @throws db::DbError
     */
    void prepareConnection(const QString& user);
    /// Keeps the journal of a new file in write-ahead log mode. @throws db::DbError
    void useWriteAheadLog();
    /// Whether the file holds any table yet.
    bool hasTables();

    void createSchema() override;
    void seed(const std::function<void(RowTarget&)>& generate) override;
    void setRolePassword(const QString& role, const QString& password) override;

private:
    sqlite3* m_db;
};

} // namespace kobri::hostdb
