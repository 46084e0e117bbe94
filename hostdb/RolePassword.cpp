/*
 * Builds a salted SHA-256 record of a password and checks a candidate by hashing it again with the
 * stored salt. make() and matches() both go through hashOf, so both feed salt and password in the
 * same order.
 */
#include "RolePassword.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace kobri::hostdb
{

RolePassword RolePassword::make(const QString& password)
{
    QByteArray salt(16, Qt::Uninitialized);
    // Sixteen salt bytes, filled as four 32-bit words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return {QString::fromLatin1(salt.toHex()), hashOf(salt, password)};
}

bool RolePassword::matches(const QString& password) const
{
    const QByteArray expected = m_hash.toLatin1();
    const QByteArray actual = hashOf(QByteArray::fromHex(m_salt.toLatin1()), password).toLatin1();
    // A stored hash of another length, such as a damaged row, never matches.
    if (expected.size() != actual.size())
        return false;
    // Compare every byte so the time taken does not tell how much of the password was right.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    return difference == 0;
}

QString RolePassword::hashOf(const QByteArray& salt, const QString& password)
{
    QCryptographicHash sha(QCryptographicHash::Sha256);
    sha.addData(salt);
    sha.addData(password.toUtf8());
    return QString::fromLatin1(sha.result().toHex());
}

} // namespace kobri::hostdb
