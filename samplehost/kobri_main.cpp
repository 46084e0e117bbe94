// kobri: the library's statements and features headless, for batch use and support.
#include "ConsultaCommand.h"
#include "DetalheCommand.h"
#include "FretesCtrcCommand.h"
#include "HostDatabase.h"
#include "SqlCommand.h"
#include "core/Error.h"

#include <QApplication>
#include <QLocale>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using Command = std::function<int(const QStringList& args, QTextStream& out, QTextStream& err)>;

// The table is built once. std::map orders it by name, so usage lists "consulta detalhe
// imprime-ctrc init-db sql".
const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> table = {
        {QStringLiteral("init-db"), [](const QStringList& a, QTextStream& o, QTextStream& e) {
             return kobri::hostdb::initDbCommand(a, o, e);
         }},
        {QStringLiteral("sql"), [](const QStringList& a, QTextStream& o, QTextStream&) { return sqlCommand(a, o); }},
        {QStringLiteral("consulta"),
         [](const QStringList& a, QTextStream& o, QTextStream&) { return consultaCommand(a, o); }},
        {QStringLiteral("detalhe"),
         [](const QStringList& a, QTextStream& o, QTextStream&) { return detalheCommand(a, o); }},
        {QStringLiteral("imprime-ctrc"),
         [](const QStringList& a, QTextStream& o, QTextStream&) { return imprimeCtrcCommand(a, o); }},
    };
    return table;
}

int usage(QTextStream& err)
{
    err << "uso: kobri COMANDO [opções]\ncomandos:";
    for (const auto& [name, command] : commands())
        err << ' ' << name;
    err << '\n';
    // Status 2 marks a usage error, distinct from 1 for a failed command.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Unless a platform was chosen, Qt runs offscreen, so the QApplication needed for grids and
    // charts starts without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The program name is dropped here and takeFirst() below removes the command name, so each
    // command receives only its options.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage(err);
    const auto command = commands().find(args.takeFirst());
    if (command == commands().end())
        return usage(err);
    try {
        return command->second(args, out, err);
    } catch (const std::exception& e) {
        // Standard output is flushed before the error goes to standard error, so text already
        // written comes out ahead of it.
        out.flush();
        err << "kobri: " << kobri::messageOf(e) << '\n';
        return 1;
    }
}
