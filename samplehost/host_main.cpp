// kobri-host: the stand-in host. It opens the embedded database, leaves its connection parameters in the session
// table, loads the plug-in by path, hands it the connection and offers its features.
#include "HostDatabase.h"
#include "HostWindow.h"
#include "PluginLibrary.h"
#include "core/Error.h"
#include "db/Session.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

namespace {

/// The parameters the plug-in takes over: "*BDE*" + name, in n_value order. No secret goes here.
void leaveSessionParameters(QSqlDatabase& db, const QString& path, const QString& user)
{
    const QList<std::pair<QString, QString>> params = {{QStringLiteral("SERVER NAME"), path},
                                                       {QStringLiteral("USER NAME"), user},
                                                       {QStringLiteral("LANGUAGE"), QStringLiteral("1")},
                                                       {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")}};
    QSqlQuery q(db);
    q.exec(QStringLiteral("DELETE FROM KOBRI__KOBRI_SESSION WHERE NAME LIKE '*BDE*%'"));
    q.prepare(QStringLiteral("INSERT INTO KOBRI__KOBRI_SESSION (NAME, N_VALUE, C_VALUE) VALUES (?, ?, ?)"));
    for (qsizetype i = 0; i < params.size(); ++i) {
        q.addBindValue(QStringLiteral("*BDE*") + params[i].first);
        q.addBindValue(int(i + 1));
        q.addBindValue(params[i].second);
        if (!q.exec())
            throw kobri::Error(QStringLiteral("Não foi possível gravar a sessão: %1").arg(q.lastError().text()));
    }
}

/// The host works in one company of its own; the database session carries it, as the host's login does.
void setCurrentCompany(QSqlDatabase& db, int company)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT KOBRI__PKG_KOBRI__SET_EMPRESA(?)"));
    q.addBindValue(company);
    if (!q.exec())
        throw kobri::Error(QStringLiteral("Não foi possível definir a empresa: %1").arg(q.lastError().text()));
}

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
