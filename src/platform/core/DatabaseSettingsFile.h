#pragma once

#include <QHash>
#include <QString>

namespace kobri {

/**
 * @brief The [database] section of an installation's settings file (INI), read by the library's settings and by a
 * host that reaches the same database server.
 *
 * A value is the whole text after the first '=' of its line, only the blanks around it removed: a password may hold
 * any character, ',', ';', quotes and backslashes included. Lines that start with ';' or '#' are comments.
 * @throws kobri::Error when the file cannot be read, or holds a password (keys "password", "role_password") and
 * users other than its owner may read or write it.
 */
QHash<QString, QString> readDatabaseSettings(const QString& path);

} // namespace kobri
