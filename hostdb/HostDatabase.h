#pragma once

#include <QDate>
#include <QSqlDatabase>

namespace kobri::hostdb
{

/// What seed() writes. The same scale and today always give the same rows.
struct SeedOptions {
    /// Multiplies the volume of every kind of demo row (loads, orders, clients, carriers, freight bills...).
    int scale = 1;
    /// The last day of the year of loads; invalid means the current date.
    QDate today;
    /// Reference rows only (they come with the schema), no demo data.
    bool empty = false;
};

/**
 * @brief Opens the embedded host database with Qt's QSQLITE driver under @p connectionName, installs the
 * Oracle dialect functions and the server functions (session user @p user), turns foreign keys off and keeps
 * temporary tables in memory. With @p create, a missing or empty file gets the schema and its reference rows and
 * the file uses write-ahead logging. Without it the file must exist and is never created or changed by the
 * opening: it is opened read-only where the user may not write it or its folder.
 * @throws db::DbError when the file is missing or empty (without @p create) or cannot be opened as a database;
 * the connection is then removed again.
 */
QSqlDatabase open(const QString& path, const QString& user, const QString& connectionName, bool create);

/// Creates every table, view and index, and the reference rows (dual, configuration, error texts,
/// document models, situations...), in the embedded file or on the PostgreSQL server the connection reaches (where
/// the host's schemas are replaced). @throws db::DbError
void createSchema(QSqlDatabase& db);

/// Fills the demo data in one transaction, in the embedded file or on the server (where the schema must be new).
/// @throws db::DbError (nothing is kept then)
void seed(QSqlDatabase& db, const SeedOptions& options);

/// Stores the password of a database role as a salted SHA-256 hash; SET ROLE checks against it.
void setRolePassword(QSqlDatabase& db, const QString& role, const QString& password);

} // namespace kobri::hostdb
