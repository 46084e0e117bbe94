// kobri: the library's statements and features headless, for batch use and support.
#include "CommandLine.h"
#include "ConsultaCommand.h"
#include "DetalheCommand.h"
#include "FretesCtrcCommand.h"
#include "InitDbCommand.h"
#include "SignalStop.h"
#include "SqlCommand.h"
#include "core/Error.h"
#include "core/FileSave.h"
#include "core/ReadableMessage.h"
#include "host/InstallationSettings.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Run = std::function<int(const QStringList& args, QTextStream& out, QTextStream& err)>;

/// Whether a run with these arguments paints (widgets, fonts, print pages), and so needs the GUI application.
using Paints = std::function<bool(const QStringList& args)>;

bool mayPaint(const QStringList&)
{
    return true;
}

struct Command {
    std::function<QString()> help;
    Run run;
    Paints paints = mayPaint;
    /// Whether Ctrl-C and SIGTERM cancel its statements (SignalStop) rather than end the process at once.
    bool cancellable = false;
};

/// A command whose options its CommandSyntax declares, writing its result to the standard output.
Command declared(const CommandSyntax& (*syntax)(), int (*run)(const QStringList&, QTextStream&),
                 Paints paints = mayPaint)
{
    return {[syntax] { return syntax().help(); },
            [run](const QStringList& args, QTextStream& out, QTextStream&) { return run(args, out); },
            std::move(paints), true};
}

using CommandTable = std::vector<std::pair<QString, Command>>;

const CommandTable& commands()
{
    static const CommandTable table = {
        {QStringLiteral("init-db"),
         {&kobri::hostdb::InitDbCommand::help,
          [](const QStringList& args, QTextStream& out, QTextStream& err) {
              return kobri::hostdb::initDbCommand(args, out, err, [] { return InstallationSettings::load().password; });
          }}},
        {QStringLiteral("sql"), declared(sqlSyntax, sqlCommand)},
        {QStringLiteral("consulta"), declared(consultaSyntax, consultaCommand, consultaPaints)},
        {QStringLiteral("detalhe"), declared(detalheSyntax, detalheCommand)},
        {QStringLiteral("imprime-ctrc"), declared(imprimeCtrcSyntax, imprimeCtrcCommand)},
    };
    return table;
}

CommandTable::const_iterator commandNamed(const QString& name)
{
    return std::find_if(commands().begin(), commands().end(),
                        [&name](const auto& entry) { return entry.first == name; });
}

/**
 * The application a run needs: the GUI one where the command paints, else the core one, which spares a text run the
 * platform plug-in, the font database and their libraries' pages (some 2 MB of the process's peak).
 */
std::unique_ptr<QCoreApplication> applicationFor(int& argc, char** argv)
{
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const auto command = argc > 1 ? commandNamed(QString::fromLocal8Bit(argv[1])) : commands().end();
    if (command != commands().end() && !command->second.paints(args))
        return std::make_unique<QCoreApplication>(argc, argv);
    return std::make_unique<QApplication>(argc, argv);
}

/// Every command with every option.
void printUsage(QTextStream& stream)
{
    stream << "uso: kobri COMANDO [opções]   (kobri COMANDO --help mostra as opções de um comando)\n";
    for (const auto& [name, command] : commands())
        stream << '\n' << command.help();
}

/**
 * Without XDG_RUNTIME_DIR (CI, root shells) Qt takes a private folder in the temporary folder and warns about it on
 * stderr, which batch use must not see; such a folder is named here instead (Qt creates it, owner only).
 */
void setRuntimeFolder()
{
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-%1").arg(getuid())));
}

/// The standard output's pending text written out. @throws kobri::Error when it could not all be written.
void finishStandardOutput(QTextStream& out)
{
    out.flush();
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout))
        throw kobri::Error(
            QStringLiteral("Não foi possível gravar na saída padrão: %1.").arg(kobri::FileSave::reasonOf(errno)));
}

} // namespace

int main(int argc, char** argv)
{
    // A file size limit (ulimit -f) then fails the write with EFBIG, which the command reports, instead of killing it
    // halfway through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    setRuntimeFolder();
    const std::unique_ptr<QCoreApplication> app = applicationFor(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app->arguments().mid(1);
    const QString help = QStringLiteral("--help");
    const bool generalHelp = args.value(0) == help;
    const QString name = generalHelp || args.isEmpty() ? QString() : args.takeFirst();
    const auto command = commandNamed(name);
    if (command == commands().end() && !generalHelp) {
        printUsage(err);
        return 2;
    }
    try {
        int status = 0;
        if (command == commands().end()) {
            printUsage(out);
        } else if (args.contains(help)) {
            out << command->second.help();
        } else {
            const std::unique_ptr<SignalStop> stop =
                command->second.cancellable ? std::make_unique<SignalStop>() : nullptr;
            status = command->second.run(args, out, err);
        }
        finishStandardOutput(out);
        return status;
    } catch (const kobri::db::StatementCancelled&) {
        out.flush();
        err << kobri::db::StatementCancelled::text() << '\n';
        return SignalStop::ExitStatus;
    } catch (const std::exception& e) {
        out.flush();
        err << "kobri: " << kobri::readableMessage(kobri::messageOf(e)) << '\n';
        return 1;
    }
}
