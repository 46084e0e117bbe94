#pragma once

#include "db/Connection.h"

#include <QHash>

struct sqlite3;

namespace kobri::db {

/**
 * @brief Runs the library's Oracle statements on the embedded host database: each text is rewritten for SQLite by
 * the dialect adapter (once per text, then kept), run through the sqlite3 API on the handle of an open QSQLITE
 * connection, and each call is all or nothing. The engine hands control back to the pulse from its progress callback.
 */
class SqliteConnection : public Connection {
public:
    /// Registers the SQL functions the rewritten statements call and lets double quotes name identifiers only, as on
    /// the Oracle server. @throws DbError when the engine refuses a function
    explicit SqliteConnection(sqlite3* db);

    bool isEmbedded() const override { return true; }
    using Connection::run;
    /// @throws DbError with the engine's message, worded as Oracle words it where Oracle has a code for it.
    ResultSet run(const ParsedSql& sql, const std::vector<ParamValue>& values, const Pulse& pulse) override;

private:
    void execute(const char* sql);
    const QStringList& translated(const QString& text);
    void runOne(const QByteArray& sql, const std::vector<ParamValue>& values, ResultSet& result, bool collect);

    sqlite3* m_db;
    QHash<QString, QStringList> m_translations;
};

/// The sqlite3 handle behind an open QSQLITE connection (nullptr for other drivers).
sqlite3* sqliteHandle(const QSqlDatabase& db);

} // namespace kobri::db
