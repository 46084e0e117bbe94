#include "core/DatabaseSettingsFile.h"

#include "core/Error.h"

#include <QFile>
#include <sys/stat.h>

namespace kobri {

namespace {

/// A line that opens a section header and does not close it, or the reverse: the settings after it would be read
/// under the wrong section, or silently not at all.
Error brokenHeader(const QString& path, int number, const QString& line)
{
    // A line with a value may hold a password: it is named by its number alone.
    const QString shown = line.contains(u'=') ? QString() : QStringLiteral(" (%1)").arg(line);
    return Error(QStringLiteral("O arquivo de configuração %1 tem um cabeçalho de seção malformado na linha %2%3: "
                                "escreva o nome da seção entre colchetes, sozinho na linha, como [database].")
                     .arg(path)
                     .arg(number)
                     .arg(shown));
}

QHash<QString, QString> databaseSection(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Não foi possível ler o arquivo de configuração %1: %2").arg(path, file.errorString()));
    QHash<QString, QString> values;
    bool inSection = false;
    int number = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        ++number;
        if (line.startsWith(u'[') != line.endsWith(u']'))
            throw brokenHeader(path, number, line);
        if (line.startsWith(u'['))
            inSection =
                line.mid(1, line.size() - 2).trimmed().compare(QLatin1String("database"), Qt::CaseInsensitive) == 0;
        const qsizetype equals = line.indexOf(u'=');
        if (inSection && equals > 0 && !line.startsWith(u';') && !line.startsWith(u'#'))
            values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

/// Whether users other than the owner may read or write the file.
bool othersMayReadOrWrite(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 ||
           (st.st_mode & (S_IRWXG | S_IRWXO) & ~(S_IXGRP | S_IXOTH)) != 0;
}

} // namespace

QHash<QString, QString> readDatabaseSettings(const QString& path)
{
    const QHash<QString, QString> values = databaseSection(path);
    const bool holdsPassword =
        !values.value(QStringLiteral("password")).isEmpty() || !values.value(QStringLiteral("role_password")).isEmpty();
    if (holdsPassword && othersMayReadOrWrite(path))
        throw Error(QStringLiteral("O arquivo de configuração %1 contém senhas e outros usuários podem "
                                   "lê-lo ou alterá-lo: restrinja-o ao dono (chmod 600).")
                        .arg(path));
    return values;
}

} // namespace kobri
