#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <utility>

/**
 * @brief Where --db points: the embedded database file, or the host database on a PostgreSQL server written as
 * postgresql://USER@HOST:PORT/DATABASE[?OPTION=VALUE&...]. The session user is the URI's account, else --usuario,
 * else kobri; the password comes from the settings file or the environment, never from the command line. The options
 * are the server's client library's own connection settings (sslmode, connect_timeout, ...), passed on to it as given.
 */
struct DatabaseAddress {
    bool server = false;
    QString path; ///< the file, for the embedded database
    QString host;
    int port = 5432;
    QString database;
    QString user;                               ///< the session user (the server's account)
    QList<std::pair<QString, QString>> options; ///< the URI's connection options, in their order

    /// @param user the value of --usuario, empty when absent.
    /// @throws kobri::Error for a URI that holds a password (as its user's or as an option), names no host or
    /// database, names a user when --usuario names one too, or holds an option the client library does not know.
    static DatabaseAddress parse(const QString& db, const QString& user);

    /// The server account's password where a host finds it: KOBRI_DB_PASSWORD, else the [database] password of the
    /// settings file KOBRI_SETTINGS names (see readDatabaseSettings). @throws kobri::Error for a file refused
    static QString serverPassword();

    /// Opens the server's database as the session user with @p password under @p connectionName.
    /// @throws kobri::db::DbError naming the database, the server and the account (never the password)
    QSqlDatabase openServer(const QString& password, const QString& connectionName) const;
};
