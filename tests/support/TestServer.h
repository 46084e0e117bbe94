#pragma once

#include <QSqlDatabase>
#include <QString>

/// The PostgreSQL server of scripts/pg, which the caller has started (scripts/pg start), as the tests use it.
namespace testserver
{

/// What `scripts/pg COMMAND` prints (uri, settings); fails the test when it cannot.
QString clusterSetting(const QString& command);
/// The URI of the tests' database on the server: postgresql://kobri@127.0.0.1:PORT/kobri_testes.
QString testDatabaseUri();
/**
 * Opens the tests' database as the connection @p connectionName, with the password of the cluster's settings
 * (KOBRI_SETTINGS is set to them for the rest of the process), and creates the dialect's functions in it.
 * Fails the test when it cannot.
 */
QSqlDatabase openTestDatabase(const QString& connectionName);

} // namespace testserver
