#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct sqlite3;

namespace kobri::db::dialect::test
{

/// Rows read back as text: NULL as "<null>", numbers as SQLite gives them, in the shortest text that reads back as
/// the same double (6.5, 7, 0.30000000000000004, ...).
struct Rows {
    QStringList columns;
    std::vector<QStringList> values;
};

/**
 * An in-memory SQLite database with the dialect's functions and small fakes of the host's server
 * functions, running Oracle text through translateForSqlite() the way the database layer does.
 */
class SqliteFixture
{
public:
    SqliteFixture();
    ~SqliteFixture();
    SqliteFixture(const SqliteFixture&) = delete;
    SqliteFixture& operator=(const SqliteFixture&) = delete;

    /// Runs plain SQLite text (fixture DDL and data).
    void exec(const QString& sqliteSql);
    /// Translates the Oracle text (parameters already as ?N), runs every statement, returns the last one's rows.
    Rows run(const QString& oracleSql, const std::vector<QVariant>& params = {});
    /// Translates and prepares every resulting statement without running it; returns SQLite's error or "".
    QString prepareError(const QString& oracleSql);

    sqlite3* handle() const { return m_db; }
    QString lastRole;
    QString lastPassword;
    QVariant currentCompany;

private:
    void registerServerFakes();

    sqlite3* m_db = nullptr;
};

} // namespace kobri::db::dialect::test
