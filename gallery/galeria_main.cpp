// kobri-galeria: each component of the library alone over the demo database, for those who develop and test
// them. It links the library's code and brings it up as the host's loading of the plug-in and DBSync do.
#include "GalleryEntry.h"
#include "GallerySession.h"
#include "GalleryWindow.h"
#include "Screenshot.h"
#include "core/Error.h"
#include "ui/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QTextStream>
#include <QTimer>

namespace {

// The three command-line values; an empty entry or screenshot means the option was not given.
struct Options {
    QString database;
    QString entry;
    QString screenshot;
};

QString defaultDatabase()
{
    // KOBRI_DEMO_DB replaces the build-time default path, and the result only becomes the default
    // of --db, so an explicit --db still wins over both.
    return qEnvironmentVariable("KOBRI_DEMO_DB", QStringLiteral(KOBRI_DEFAULT_DEMO_DB));
}

Options parse(const QApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Os componentes da biblioteca, um a um, sobre o banco de demonstração."));
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("db"), QStringLiteral("Banco de dados embutido."), QStringLiteral("PATH"), defaultDatabase()});
    parser.addOption(
        {QStringLiteral("abrir"), QStringLiteral("Abre a entrada ao iniciar."), QStringLiteral("ENTRADA")});
    parser.addOption({QStringLiteral("screenshot"),
                      QStringLiteral("Salva em PNG a janela principal, ou a janela da entrada aberta, e encerra."),
                      QStringLiteral("ARQUIVO")});
    // process() handles --help and option errors itself and ends the program there, before any
    // database is opened.
    parser.process(app);
    return {parser.value(QStringLiteral("db")), parser.value(QStringLiteral("abrir")),
            parser.value(QStringLiteral("screenshot"))};
}

QString entryNames(const QList<GalleryEntry>& entries)
{
    QStringList names;
    for (const GalleryEntry& entry : entries)
        names << entry.name;
    return names.join(QStringLiteral(", "));
}

int run(QApplication& app, const Options& options)
{
    GallerySession session(options.database, QStringLiteral("kobri"));
    const QList<GalleryEntry> entries = galleryEntries(session);
    // findEntry is consulted only when --abrir was given; the pointer it returns points into
    // entries, which lives until app.exec() returns.
    const GalleryEntry* entry = options.entry.isEmpty() ? nullptr : findEntry(entries, options.entry);
    if (!options.entry.isEmpty() && !entry) {
        QTextStream(stderr)
            << QStringLiteral("Entrada desconhecida: %1. Entradas: %2\n").arg(options.entry, entryNames(entries));
        // Exit code 2 keeps an unknown entry apart from the code 1 that main returns for a thrown
        // error.
        return 2;
    }
    GalleryWindow window(entries, options.database);
    window.show();
    if (entry)
        QTimer::singleShot(0, &window, [&window, entry] { kobri::ui::guarded([&] { window.openEntry(*entry); }); });
    if (!options.screenshot.isEmpty()) {
        // With an entry, the picture is of the first modal window it opens; without one, it is of
        // the main window.
        if (entry)
            saveFirstDialogAndQuit(options.screenshot);
        else
            saveWindowAndQuit(window, options.screenshot);
    }
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Portuguese (Brazil) becomes the default locale before the parser or any widget formats text
    // or numbers.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const Options options = parse(app);
    try {
        return run(app, options);
    } catch (const std::exception& e) {
        QTextStream(stderr) << kobri::messageOf(e) << '\n';
        return 1;
    }
}
