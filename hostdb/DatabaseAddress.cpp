#include "DatabaseAddress.h"

#include "core/DatabaseSettingsFile.h"
#include "core/Error.h"
#include "db/DbError.h"

#include <QSqlError>
#include <QUrl>
#include <algorithm>

DatabaseAddress DatabaseAddress::parse(const QString& db, const QString& user)
{
    DatabaseAddress address;
    const bool uri = db.startsWith(QLatin1String("postgresql://")) || db.startsWith(QLatin1String("postgres://"));
    if (!uri) {
        address.path = db;
        address.user = user.isEmpty() ? QStringLiteral("kobri") : user;
        return address;
    }
    // The URI is never repeated in a message: it might hold a password.
    const QUrl url(db, QUrl::StrictMode);
    if (!url.password().isEmpty())
        throw kobri::Error(QStringLiteral("A senha do banco não vai na linha de comando: informe-a no arquivo de "
                                          "configuração (KOBRI_SETTINGS) ou em KOBRI_DB_PASSWORD."));
    const QString database = url.path().mid(1);
    if (!url.isValid() || url.host().isEmpty() || database.isEmpty() || database.contains(u'/'))
        throw kobri::Error(QStringLiteral("Endereço do servidor inválido em --db: use "
                                          "postgresql://USUARIO@SERVIDOR:PORTA/BANCO."));
    const QString decoded = QUrl::fromPercentEncoding(db.toUtf8());
    if (std::any_of(decoded.begin(), decoded.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        throw kobri::Error(QStringLiteral("Endereço do servidor inválido em --db: ele tem um caractere de controle "
                                          "(um %00, uma quebra de linha); escreva-o sem eles."));
    if (!url.userName().isEmpty() && !user.isEmpty())
        throw kobri::Error(QStringLiteral("Informe o usuário na URI de --db ou em --usuario, não nos dois."));
    address.server = true;
    address.host = url.host();
    address.port = url.port(5432);
    address.database = database;
    address.user = !url.userName().isEmpty() ? url.userName() : user.isEmpty() ? QStringLiteral("kobri") : user;
    return address;
}

QSqlDatabase DatabaseAddress::openServer(const QString& password, const QString& connectionName) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    if (!db.open())
        throw kobri::db::DbError(QStringLiteral("Não foi possível conectar ao banco %1 em %2:%3 como %4: %5")
                                     .arg(database, host)
                                     .arg(port)
                                     .arg(user, db.lastError().databaseText().trimmed()));
    return db;
}

QString DatabaseAddress::serverPassword()
{
    if (qEnvironmentVariableIsSet("KOBRI_DB_PASSWORD"))
        return qEnvironmentVariable("KOBRI_DB_PASSWORD");
    const QString settings = qEnvironmentVariable("KOBRI_SETTINGS");
    return settings.isEmpty() ? QString() : kobri::readDatabaseSettings(settings).value(QStringLiteral("password"));
}
