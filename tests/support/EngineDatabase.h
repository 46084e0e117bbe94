#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

/**
 * @brief The engine the tests' host databases live on: the embedded file, or the PostgreSQL server of scripts/pg
 * (which must be running) when the environment says KOBRI_TEST_ENGINE=server. CTest runs the suites that prove the
 * library's figures once on each engine.
 */
namespace testengine
{

bool onServer();

/**
 * The fixture's SQL, written with the embedded file's flattened names, for the engine in use: on the server
 * SCHEMA__TABLE is SCHEMA.TABLE and OWNER__PACKAGE__ROUTINE is PACKAGE.ROUTINE (a package is a schema there).
 * Quoted texts and names are left as they are.
 */
QString forEngine(const QString& sql);

/**
 * Runs @p sql, read by forEngine(), on @p db with @p values bound in order; a failure fails the test. Without values
 * the statement runs unprepared: the server prepares no schema changes (ALTER TABLE...).
 * @returns the query, positioned before its first row
 */
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

} // namespace testengine

/**
 * @brief A fresh host database with its schema and reference rows on the engine in use, opened as the Qt connection
 * @p connectionName: a file in a temporary folder, or a database of its own on the server, copied from the template
 * kobri_modelo (made again whenever the host database's code or the dialect's server functions changed) and dropped
 * at the end.
 * On the server the session user is the server's account, so @p user must be it ("kobri").
 */
class EngineDatabase
{
public:
    EngineDatabase(const QString& connectionName, const QString& user);
    ~EngineDatabase();
    EngineDatabase(const EngineDatabase&) = delete;
    EngineDatabase& operator=(const EngineDatabase&) = delete;

    QSqlDatabase connection() const;
    /// Where `kobri --db` finds it: the file's path or the server database's URI.
    QString location() const;

private:
    QTemporaryDir m_dir;
    QString m_connectionName;
    QString m_serverName; ///< the database on the server; empty on the embedded engine
};
