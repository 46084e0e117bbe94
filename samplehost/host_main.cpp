// kobri-host: the stand-in host. It opens the embedded database or the host database on a PostgreSQL server, leaves
// its connection parameters in the session table, loads the plug-in by path, hands it the connection and offers its
// features.
#include "DatabaseAddress.h"
#include "HostDatabase.h"
#include "HostSession.h"
#include "HostWindow.h"
#include "PluginLibrary.h"
#include "core/Error.h"
#include "db/Session.h"
#include "ui/QtTranslation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

namespace {

QString pluginPath()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libkobripatch.so");
    return qEnvironmentVariable("KOBRI_PLUGIN", QFileInfo(beside).absoluteFilePath());
}

/// Saves a picture of the window once it is on screen, then ends the event loop (documentation and checks).
void screenshotAndQuit(QWidget& window, const QString& file)
{
    QTimer::singleShot(800, &window, [&window, file] {
        window.grab().save(file);
        QApplication::quit();
    });
}

/// The file (made and filled on first use) or the server's database, opened as the session user.
QSqlDatabase openDatabase(const DatabaseAddress& address)
{
    if (address.server)
        return address.openServer(DatabaseAddress::serverPassword(), QStringLiteral("host"));
    const bool create = !QFileInfo::exists(address.path);
    QSqlDatabase db = kobri::hostdb::open(address.path, address.user, QStringLiteral("host"), create);
    if (create)
        kobri::hostdb::seed(db, kobri::hostdb::SeedOptions{});
    return db;
}

int run(QApplication& app, const QString& path, const QString& user, const QString& screenshot)
{
    const DatabaseAddress address = DatabaseAddress::parse(path, user);
    QSqlDatabase db = openDatabase(address);
    const kobri::db::Handle handle = kobri::db::Session::instance().registerConnection(QStringLiteral("host"));
    leaveSessionParameters(handle, path, address.user);
    setCurrentCompany(handle, 1);

    PluginLibrary plugin(pluginPath());
    plugin.DBSync(0, handle, 0);
    int status = 0;
    {
        HostWindow window(plugin, path);
        window.show();
        if (!screenshot.isEmpty())
            screenshotAndQuit(window, screenshot);
        status = app.exec();
    }
    plugin.LibExit();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const auto qtPortuguese = kobri::ui::installQtPortuguese();
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("db"),
                      QStringLiteral("Banco embutido (arquivo) ou servidor: postgresql://USUARIO@SERVIDOR:PORTA/BANCO "
                                     "(a senha vem de KOBRI_DB_PASSWORD ou do arquivo de KOBRI_SETTINGS)."),
                      QStringLiteral("PATH|URI"), QDir::home().filePath(QStringLiteral(".kobri/kobri-demo.db"))});
    parser.addOption({QStringLiteral("usuario"),
                      QStringLiteral("Usuário da sessão, quando a URI não o traz (padrão: kobri)."),
                      QStringLiteral("NOME")});
    parser.addOption({QStringLiteral("screenshot"), QStringLiteral("Salva a janela principal em PNG e encerra."),
                      QStringLiteral("ARQUIVO")});
    parser.process(app);
    try {
        return run(app, parser.value(QStringLiteral("db")), parser.value(QStringLiteral("usuario")),
                   parser.value(QStringLiteral("screenshot")));
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Kobri"), kobri::messageOf(e));
        return 1;
    }
}
