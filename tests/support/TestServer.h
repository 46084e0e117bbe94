#pragma once

#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QString>

/// The PostgreSQL server of scripts/pg, which the caller has started (scripts/pg start), as the tests use it.
namespace testserver
{

/// What `scripts/pg COMMAND` prints (uri, settings); fails the test when it cannot.
QString clusterSetting(const QString& command);
/// The environment kobri runs in against the server: the cluster's settings file, no password variable.
QProcessEnvironment kobriEnvironment();
/// The URI of the tests' database on the server: postgresql://kobri@127.0.0.1:PORT/kobri_testes.
QString testDatabaseUri();
/// The URI of the database @p name on the server: postgresql://kobri@127.0.0.1:PORT/NAME.
QString databaseUri(const QString& name);
/**
 * Opens the database @p name on the server as the connection @p connectionName, with the password of the cluster's
 * settings (KOBRI_SETTINGS is set to them for the rest of the process). Fails the test when it cannot.
 */
QSqlDatabase openDatabase(const QString& connectionName, const QString& name);
/// Opens the tests' database as openDatabase() does; the library's first session there makes the dialect's functions.
QSqlDatabase openTestDatabase(const QString& connectionName);

} // namespace testserver
