#pragma once

#include <QString>

/**
 * @brief The settings of an installation: the database driver, server alias, account, the account's password and
 * the password of the database role.
 *
 * They come from an INI file (section [database]: driver, server, account, password, role_password) named by the
 * environment variable KOBRI_SETTINGS or lying beside the library as kobripatch.ini; the environment variables
 * KOBRI_DB_DRIVER, KOBRI_DB_SERVER, KOBRI_DB_ACCOUNT, KOBRI_DB_PASSWORD and KOBRI_ROLE_PASSWORD override each value.
 * A value is read verbatim: everything after the '=' but the blanks around it. A file that holds a password must be
 * readable and writable by its owner only, or it is refused.
 */
struct InstallationSettings {
    QString driver = QStringLiteral("ORACLE");
    QString server;
    QString account;
    QString password;
    QString rolePassword;

    /// Reads the settings. @throws kobri::Error when the file cannot be read, or holds a password and others may read
    /// or write it.
    static InstallationSettings load();
    /// Reads them from a given file (absent file: defaults), then applies the environment.
    static InstallationSettings load(const QString& iniPath);
};
