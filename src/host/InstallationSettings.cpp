/*
 * Reads the installation settings from an INI file and then lets environment variables replace
 * each value. The no-argument load picks the path: KOBRI_SETTINGS if it is set, otherwise
 * kobripatch.ini beside the loaded library. It passes that path to load(path), which reads the
 * [database] keys through readDatabaseSettings and then applies the overrides.
 */
#include "host/InstallationSettings.h"

#include "core/DatabaseSettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <dlfcn.h>

namespace {

QString besideLibrary()
{
    // Calling dladdr on a function of this library yields the path of the loaded object; on
    // failure the path is empty, and load(path) treats that as no file.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&besideLibrary), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/kobripatch.ini");
}

void override(QString& value, const char* variable)
{
    // A variable that is set but empty still overrides, so it clears the value taken from the
    // file.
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
        const QHash<QString, QString> ini = kobri::readDatabaseSettings(iniPath);
        // The driver keeps its default when the key is missing, while the other keys fall back to
        // empty strings.
        s.driver = ini.value(QStringLiteral("driver"), s.driver);
        s.server = ini.value(QStringLiteral("server"));
        s.account = ini.value(QStringLiteral("account"));
        s.password = ini.value(QStringLiteral("password"));
        s.rolePassword = ini.value(QStringLiteral("role_password"));
    }
    override(s.driver, "KOBRI_DB_DRIVER");
    override(s.server, "KOBRI_DB_SERVER");
    override(s.account, "KOBRI_DB_ACCOUNT");
    override(s.password, "KOBRI_DB_PASSWORD");
    override(s.rolePassword, "KOBRI_ROLE_PASSWORD");
    return s;
}
