#pragma once

#include <QSqlDatabase>
#include <QString>

/**
 * @brief Where --db points: the embedded database file, or the host database on a PostgreSQL server written as
 * postgresql://USER@HOST:PORT/DATABASE. The session user is the URI's account, else --usuario, else kobri; the
 * password comes from the settings file or the environment, never from the command line.
 */
struct DatabaseAddress {
    bool server = false;
    QString path; ///< the file, for the embedded database
    QString host;
    int port = 5432;
    QString database;
    QString user; ///< the session user (the server's account)

    /// @param user the value of --usuario, empty when absent.
    /// @throws kobri::Error for a URI that holds a password, names no host or database, or names a user when
    /// --usuario names one too.
    static DatabaseAddress parse(const QString& db, const QString& user);

    /// The server account's password where a host finds it: KOBRI_DB_PASSWORD, else the [database] password of the
    /// settings file KOBRI_SETTINGS names (see readDatabaseSettings). @throws kobri::Error for a file refused
    static QString serverPassword();

    /// Opens the server's database as the session user with @p password under @p connectionName.
    /// @throws kobri::db::DbError naming the database, the server and the account (never the password)
    QSqlDatabase openServer(const QString& password, const QString& connectionName) const;
};
