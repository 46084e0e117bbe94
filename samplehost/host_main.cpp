// kobri-host: the stand-in host. It opens the embedded database, leaves its connection parameters in the session
// table, loads the plug-in by path, hands it the connection and offers its features.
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

int run(QApplication& app, const QString& path, const QString& user, const QString& screenshot)
{
    const bool create = !QFileInfo::exists(path);
    QSqlDatabase db = kobri::hostdb::open(path, user, QStringLiteral("host"), create);
    if (create)
        kobri::hostdb::seed(db, kobri::hostdb::SeedOptions{});
    const kobri::db::Handle handle = kobri::db::Session::instance().registerConnection(QStringLiteral("host"));
    leaveSessionParameters(db, path, user);
    setCurrentCompany(db, 1);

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
    parser.addOption({QStringLiteral("db"), QStringLiteral("Banco de dados embutido."), QStringLiteral("PATH"),
                      QDir::home().filePath(QStringLiteral(".kobri/kobri-demo.db"))});
    parser.addOption({QStringLiteral("usuario"), QStringLiteral("Usuário da sessão."), QStringLiteral("NOME"),
                      QStringLiteral("kobri")});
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
