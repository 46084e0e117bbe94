/*
 * Implements `kobri init-db`, which creates a new embedded database file or rebuilds the host
 * schemas on a PostgreSQL server. parse() reads the arguments into the command's fields and
 * returns a message instead of throwing. A server address goes to buildOnServer, which refuses a
 * database already holding the host schemas unless --substituir is given. A file is built under a
 * temporary name beside the target and renamed into place only when complete. initDbCommand
 * returns 0 on success, 1 when building fails and 2 for a usage problem or a refusal.
 */
#include "InitDbCommand.h"

#include "DatabaseAddress.h"
#include "HostDatabase.h"
#include "ServerDatabase.h"
#include "core/Error.h"
#include "core/FileSave.h"
#include "core/ReadableMessage.h"
#include "core/TemporaryBeside.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace kobri::hostdb {

QString InitDbCommand::usage()
{
    return QStringLiteral(
        "uso: kobri init-db --db ARQUIVO|URI [--scale N] [--empty] [--hoje DD/MM/AAAA] [--substituir]");
}

QString InitDbCommand::help()
{
    return usage() +
           QStringLiteral(
               "\nCria um banco de dados embutido novo, ou recria o banco de um servidor PostgreSQL. A senha "
               "do papel do banco vem da variável KOBRI_ROLE_PASSWORD, quando definida.\n"
               "  --db ARQUIVO       arquivo a criar (não pode existir)\n"
               "  --db URI           postgresql://USUARIO@SERVIDOR:PORTA/BANCO: cria os esquemas do sistema nesse "
               "banco (a senha da conta vem do arquivo de configuração ou de KOBRI_DB_PASSWORD)\n"
               "  --scale N          volume dos dados de demonstração, de 1 a 1000 (padrão: 1)\n"
               "  --empty            só as tabelas e as linhas de referência, sem dados de demonstração\n"
               "  --hoje DD/MM/AAAA  último dia do ano de romaneios (padrão: a data de hoje)\n"
               "  --substituir       num servidor cujo banco já tem os esquemas do sistema, apaga-os com tudo "
               "o que guardam e cria-os de novo (sem esta opção, um banco assim é recusado)\n"
               "  --help             mostra esta ajuda\n");
}

// A missing next argument and one starting with "--" both give an empty value. parse() reports
// that as a missing value, the same as an argument that is itself empty.
QString InitDbCommand::readValue(const QStringList& args, qsizetype& i)
{
    if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")))
        return {};
    return args[++i];
}

QString InitDbCommand::parse(const QStringList& args)
{
    // The sub-command's own name is skipped when the list starts with it.
    const qsizetype first = !args.isEmpty() && args.front() == QLatin1String("init-db") ? 1 : 0;
    for (qsizetype i = first; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == QLatin1String("--empty") || option == QLatin1String("--substituir")) {
            (option == QLatin1String("--empty") ? m_empty : m_replace) = true;
            continue;
        }
        // Any other word, a positional one included, is refused.
        if (option != QLatin1String("--db") && option != QLatin1String("--scale") && option != QLatin1String("--hoje"))
            return QStringLiteral("Opção desconhecida: %1").arg(option);
        const QString value = readValue(args, i);
        if (value.isEmpty())
            return QStringLiteral("Falta o valor de %1").arg(option);
        // A repeated option overwrites the earlier value.
        if (option == QLatin1String("--db")) {
            m_path = value;
        } else if (option == QLatin1String("--scale")) {
            bool ok = false;
            m_scale = value.toInt(&ok);
            // toInt fails on non-digits and on overflow; "0" and "1001" convert but fall outside
            // the range.
            if (!ok || m_scale < 1 || m_scale > 1000)
                return QStringLiteral("Escala inválida: %1 (use um inteiro de 1 a 1000)").arg(value);
        } else {
            // The format is strict: day and month need two digits each.
            m_today = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
            // The year of loads before it must fall where the consultation takes dates: from 1900 on.
            if (!m_today.isValid() || m_today.year() <= 1900)
                return QStringLiteral("Data inválida em --hoje: %1 (use DD/MM/AAAA, de 1901 em diante)").arg(value);
        }
    }
    // --db is the only mandatory option; an empty return means the arguments are usable.
    if (m_path.isEmpty())
        return QStringLiteral("Informe o arquivo do banco com --db");
    return {};
}

namespace {

/// The demo data and the role's password, as the command asks. @throws db::DbError
void fill(QSqlDatabase& db, const InitDbCommand& command)
{
    seed(db, {command.scale(), command.today(), command.empty()});
    // The role password is set only when the variable is defined and nonempty; otherwise it is
    // left as it is.
    const QByteArray password = qgetenv("KOBRI_ROLE_PASSWORD");
    if (!password.isEmpty())
        setRolePassword(db, QStringLiteral("KOBRI_USER"), QString::fromUtf8(password));
}

QString newConnectionName()
{
    // A fresh UUID on each call keeps the connection name unique, so it never clashes with another
    // Qt connection, including the command line's "kobri" one.
    return QStringLiteral("kobri-init-db-") + QUuid::createUuid().toString(QUuid::Id128);
}

/// Builds the database in the file @p name. @throws Error
void buildIn(const QString& name, const InitDbCommand& command)
{
    const QString connection = newConnectionName();
    try {
        {
            // The handle lives in its own block so that it is gone before removeDatabase, which Qt
            // needs in order to drop a connection that is no longer in use.
            QSqlDatabase db = open(name, QStringLiteral("KOBRI"), connection, true);
            fill(db, command);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    } catch (...) {
        // On failure the connection is removed as well, and the error is then passed on.
        QSqlDatabase::removeDatabase(connection);
        throw;
    }
}

/// Replaces the host database on the server with a new one. @throws Error
/// @returns false, with nothing changed, when the database holds the host's schemas and the command does not replace
/// them: a company's data are never dropped by a command that did not ask for it.
bool buildOnServer(const InitDbCommand& command, const DatabaseAddress& address, const QString& password)
{
    const QString connection = newConnectionName();
    bool built = false;
    try {
        {
            QSqlDatabase db = address.openServer(password, connection);
            // Without --substituir, a database that holds the host schemas is left untouched and
            // built stays false.
            built = command.replace() || !server::holdsHostSchemas(db);
            if (built)
                server::replaceAllOrNothing(db, [&] {
                    createSchema(db);
                    fill(db, command);
                });
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    } catch (...) {
        QSqlDatabase::removeDatabase(connection);
        throw;
    }
    return built;
}

/// Builds the file beside @p target (TemporaryBeside), where --db leads, and gives it that name. @throws Error
void buildFile(const InitDbCommand& command, const QString& target)
{
    // Created beside the target, so the final rename stays within one directory.
    TemporaryBeside temporary(target);
    if (!temporary.isOpen())
        throw FileSave::writeError(command.path(), temporary.error());
    try {
        buildIn(temporary.path(), command);
        // Never replaces a file, so one created meanwhile under the same name is kept.
        if (::renameat2(AT_FDCWD, QFile::encodeName(temporary.path()).constData(), AT_FDCWD,
                        QFile::encodeName(target).constData(), RENAME_NOREPLACE) != 0)
            throw FileSave::writeError(command.path(), errno);
    } catch (...) {
        // Any failure, in building or in renaming, removes the temporary file.
        temporary.remove();
        throw;
    }
}

} // namespace

int initDbCommand(const QStringList& args, QTextStream& out, QTextStream& err,
                  const std::function<QString()>& serverPassword)
{
    InitDbCommand command;
    const QString problem = command.parse(args);
    if (!problem.isEmpty()) {
        err << problem << '\n' << InitDbCommand::usage() << '\n';
        return 2;
    }
    try {
        const DatabaseAddress address = DatabaseAddress::parse(command.path(), {});
        if (address.server) {
            // An empty std::function gives an empty password.
            if (!buildOnServer(command, address, serverPassword ? serverPassword() : QString())) {
                err << QStringLiteral("O banco %1 já tem os esquemas do sistema (use --substituir para apagá-los e "
                                      "criá-los de novo)")
                           .arg(address.database)
                    << '\n';
                return 2;
            }
            out << QStringLiteral("Banco criado no servidor: %1 em %2:%3")
                       .arg(address.database, address.host)
                       .arg(address.port)
                << '\n';
            return 0;
        }
        // The path the file is written to; leftover removal and the existence check use it rather
        // than the --db text as typed.
        const QString target = FileSave::followedPath(command.path());
        TemporaryBeside::removeLeftovers(target); // of earlier runs on this file, also when it now exists
        // An existing file is refused, never overwritten.
        if (QFileInfo::exists(target)) {
            err << QStringLiteral("O arquivo já existe: %1 (escolha outro nome ou apague-o antes)").arg(command.path())
                << '\n';
            return 2;
        }
        buildFile(command, target);
    } catch (const std::exception& e) {
        // The exception's text is passed through readableMessage before it is shown.
        err << QStringLiteral("Erro ao criar o banco: %1").arg(readableMessage(messageOf(e))) << '\n';
        return 1;
    }
    out << QStringLiteral("Banco criado: %1").arg(command.path()) << '\n';
    return 0;
}

} // namespace kobri::hostdb
