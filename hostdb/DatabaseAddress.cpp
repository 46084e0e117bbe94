#include "DatabaseAddress.h"

#include "core/DatabaseSettingsFile.h"
#include "core/Error.h"
#include "db/DbError.h"

#include <QSqlError>
#include <QUrl>
#include <algorithm>
#include <QUrlQuery>
#include <libpq-fe.h>
#include <memory>

namespace {

const QString passwordRefused = QStringLiteral("A senha do banco não vai na linha de comando: informe-a no arquivo de "
                                               "configuração (KOBRI_SETTINGS) ou em KOBRI_DB_PASSWORD.");

/// The connection settings the server's client library knows, by name.
QStringList clientLibraryOptions()
{
    // PQconndefaults returns an array ended by an entry with a null keyword, and the unique_ptr
    // frees it with PQconninfoFree on every path. A null result yields an empty list, and then
    // every option is rejected as unknown.
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> defaults(PQconndefaults(), &PQconninfoFree);
    QStringList names;
    for (const PQconninfoOption* o = defaults.get(); o && o->keyword; ++o)
        names << QString::fromUtf8(o->keyword);
    return names;
}

/// The URI's options, each checked: the client library knows it, and it is not a part the URI writes elsewhere.
QList<std::pair<QString, QString>> connectionOptions(const QUrl& url)
{
    static const QStringList ownParts = {u"host"_qs, u"hostaddr"_qs, u"port"_qs, u"dbname"_qs, u"user"_qs};
    // Being static, the list is built only on the first call of connectionOptions and reused after
    // that.
    static const QStringList known = clientLibraryOptions();
    QList<std::pair<QString, QString>> options;
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        // A password given as an option is refused just like one in the user part, so a password
        // never reaches the command line.
        if (name == u"password")
            throw kobri::Error(passwordRefused);
        // Host, port, database and user have their place in the URI itself; accepting them as
        // options would give one setting two values.
        if (ownParts.contains(name))
            throw kobri::Error(QStringLiteral("A opção %1 não vai depois do ? em --db: o servidor, a porta, o banco "
                                              "e o usuário têm seu lugar no endereço "
                                              "(postgresql://USUARIO@SERVIDOR:PORTA/BANCO).")
                                   .arg(name));
        if (!known.contains(name))
            throw kobri::Error(QStringLiteral("Opção de conexão desconhecida em --db: %1. Use as do PostgreSQL, "
                                              "como sslmode=require ou connect_timeout=10.")
                                   .arg(name));
        // ';' separates the driver's options, so a value holding one is refused before
        // driverOptions joins the options.
        if (value.contains(u';'))
            throw kobri::Error(QStringLiteral("O valor da opção %1 em --db não pode conter ';'.").arg(name));
        options.append({name, value});
    }
    return options;
}

/// The options as the QPSQL driver reads them: NAME='VALUE' separated by ';', each value quoted as the client
/// library reads it, so that no value can add a setting of its own.
QString driverOptions(const QList<std::pair<QString, QString>>& options)
{
    QStringList parts;
    for (const auto& [name, value] : options) {
        QString quoted = value;
        // Backslashes are doubled before quotes are escaped; in the other order the backslash
        // added before each quote would be doubled too. E.g. a'b becomes 'a\'b' and a\b becomes
        // 'a\\b'.
        quoted.replace(u'\\', u"\\\\"_qs).replace(u'\'', u"\\'"_qs);
        parts << name + u"='"_qs + quoted + u'\'';
    }
    return parts.join(u';');
}

} // namespace

DatabaseAddress DatabaseAddress::parse(const QString& db, const QString& user)
{
    DatabaseAddress address;
    // Anything else, an empty value included, is taken as the embedded database's file path.
    const bool uri = db.startsWith(QLatin1String("postgresql://")) || db.startsWith(QLatin1String("postgres://"));
    if (!uri) {
        address.path = db;
        address.user = user.isEmpty() ? QStringLiteral("kobri") : user;
        return address;
    }
    // The URI is never repeated in a message: it might hold a password.
    const QUrl url(db, QUrl::StrictMode);
    if (!url.password().isEmpty())
        throw kobri::Error(passwordRefused);
    address.options = connectionOptions(url);
    // The path's leading slash is dropped; any slash still left means more than one segment, and
    // the check below refuses it.
    const QString database = url.path().mid(1);
    if (!url.isValid() || url.host().isEmpty() || database.isEmpty() || database.contains(u'/'))
        throw kobri::Error(QStringLiteral("Endereço do servidor inválido em --db: use "
                                          "postgresql://USUARIO@SERVIDOR:PORTA/BANCO."));
    // Decoding the whole text again catches control characters written as percent escapes, e.g.
    // %0A decodes to a line feed.
    const QString decoded = QUrl::fromPercentEncoding(db.toUtf8());
    if (std::any_of(decoded.begin(), decoded.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        throw kobri::Error(QStringLiteral("Endereço do servidor inválido em --db: ele tem um caractere de controle "
                                          "(um %00, uma quebra de linha); escreva-o sem eles."));
    // The user may come from the URI or from --usuario but not from both; with neither, kobri is
    // the account.
    if (!url.userName().isEmpty() && !user.isEmpty())
        throw kobri::Error(QStringLiteral("Informe o usuário na URI de --db ou em --usuario, não nos dois."));
    address.server = true;
    address.host = url.host();
    // port(5432) gives 5432 when the URI names no port.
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
    db.setConnectOptions(driverOptions(options));
    // The message names the database, host, port and user with the server's trimmed text, and
    // never the password or the URI.
    if (!db.open())
        throw kobri::db::DbError(QStringLiteral("Não foi possível conectar ao banco %1 em %2:%3 como %4: %5")
                                     .arg(database, host)
                                     .arg(port)
                                     .arg(user, db.lastError().databaseText().trimmed()));
    return db;
}

QString DatabaseAddress::serverPassword()
{
    // A KOBRI_DB_PASSWORD that is set but empty still wins, giving an empty password instead of
    // falling back to the settings file.
    if (qEnvironmentVariableIsSet("KOBRI_DB_PASSWORD"))
        return qEnvironmentVariable("KOBRI_DB_PASSWORD");
    const QString settings = qEnvironmentVariable("KOBRI_SETTINGS");
    // Without KOBRI_SETTINGS the password is empty.
    return settings.isEmpty() ? QString() : kobri::readDatabaseSettings(settings).value(QStringLiteral("password"));
}
