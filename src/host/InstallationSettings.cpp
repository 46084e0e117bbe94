#include "host/InstallationSettings.h"

#include "core/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

QString besideLibrary()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&besideLibrary), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/kobripatch.ini");
}

/**
 * The keys and values of the file's [database] section. A value is the whole text after the first '=' of its line,
 * only the blanks around it removed: a password may hold any character, ',', ';', quotes and backslashes included.
 * Lines that start with ';' or '#' are comments.
 */
QHash<QString, QString> databaseSection(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw kobri::Error(
            QStringLiteral("Não foi possível ler o arquivo de configuração %1: %2").arg(path, file.errorString()));
    QHash<QString, QString> values;
    bool inSection = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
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

void override(QString& value, const char* variable)
{
    if (qEnvironmentVariableIsSet(variable))
        value = qEnvironmentVariable(variable);
}

} // namespace

InstallationSettings InstallationSettings::load()
{
    const QString path = qEnvironmentVariableIsSet("KOBRI_SETTINGS") ? qEnvironmentVariable("KOBRI_SETTINGS")
                                                                      : besideLibrary();
    return load(path);
}

InstallationSettings InstallationSettings::load(const QString& iniPath)
{
    InstallationSettings s;
    if (!iniPath.isEmpty() && QFileInfo::exists(iniPath)) {
        const QHash<QString, QString> ini = databaseSection(iniPath);
        s.driver = ini.value(QStringLiteral("driver"), s.driver);
        s.server = ini.value(QStringLiteral("server"));
        s.account = ini.value(QStringLiteral("account"));
        s.password = ini.value(QStringLiteral("password"));
        s.rolePassword = ini.value(QStringLiteral("role_password"));
        if ((!s.password.isEmpty() || !s.rolePassword.isEmpty()) && othersMayReadOrWrite(iniPath))
            throw kobri::Error(QStringLiteral("O arquivo de configuração %1 contém senhas e outros usuários podem "
                                              "lê-lo ou alterá-lo: restrinja-o ao dono (chmod 600).")
                                   .arg(iniPath));
    }
    override(s.driver, "KOBRI_DB_DRIVER");
    override(s.server, "KOBRI_DB_SERVER");
    override(s.account, "KOBRI_DB_ACCOUNT");
    override(s.password, "KOBRI_DB_PASSWORD");
    override(s.rolePassword, "KOBRI_ROLE_PASSWORD");
    return s;
}
