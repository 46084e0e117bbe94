#include "host/InstallationSettings.h"

#include "core/Error.h"

#include <QFileInfo>
#include <QSettings>
#include <dlfcn.h>

namespace {

QString besideLibrary()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&besideLibrary), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/kobripatch.ini");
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
        QSettings ini(iniPath, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("database"));
        s.driver = ini.value(QStringLiteral("driver"), s.driver).toString();
        s.server = ini.value(QStringLiteral("server")).toString();
        s.account = ini.value(QStringLiteral("account")).toString();
        s.password = ini.value(QStringLiteral("password")).toString();
        s.rolePassword = ini.value(QStringLiteral("role_password")).toString();
        const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if ((!s.password.isEmpty() || !s.rolePassword.isEmpty()) && (QFileInfo(iniPath).permissions() & others))
            throw kobri::Error(QStringLiteral("O arquivo de configuração %1 contém senhas e pode ser lido por outros "
                                              "usuários: restrinja-o ao dono (chmod 600).")
                                   .arg(iniPath));
    }
    override(s.driver, "KOBRI_DB_DRIVER");
    override(s.server, "KOBRI_DB_SERVER");
    override(s.account, "KOBRI_DB_ACCOUNT");
    override(s.password, "KOBRI_DB_PASSWORD");
    override(s.rolePassword, "KOBRI_ROLE_PASSWORD");
    return s;
}
