#pragma once

#include <QString>

namespace kobri::hostdb
{

/**
 * @brief The stored form of a role password: a random salt and the SHA-256 of salt and password, both in hex.
 * The password itself is never kept.
 */
class RolePassword
{
public:
    /// A new salted hash of the password.
    static RolePassword make(const QString& password);
    RolePassword(QString saltHex, QString hashHex) : m_salt(std::move(saltHex)), m_hash(std::move(hashHex)) {}

    bool matches(const QString& password) const;
    const QString& salt() const { return m_salt; }
    const QString& hash() const { return m_hash; }

private:
    static QString hashOf(const QByteArray& salt, const QString& password);

    QString m_salt;
    QString m_hash;
};

} // namespace kobri::hostdb
