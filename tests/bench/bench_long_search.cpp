// bench_long_search --db FILE|URI --de DD/MM/AAAA --ate DD/MM/AAAA [--runs N]
// The consultation's search of a period through the loaded plug-in, as a host runs it, all companies: the longest
// time the window's event loop did not run during the search, and the time from a click on "Cancelar" (one second
// into the search) to the screen taking input again. Prints the medians as JSON for scripts/bench.
#include "DatabaseAddress.h"
#include "HostDatabase.h"
#include "HostSession.h"
#include "PluginLibrary.h"
#include "db/Session.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QWidget* visibleWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == name)
            return window;
    }
    return nullptr;
}

void typeInto(QWidget* edit, const QString& text)
{
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// The longest time between two passes of the event loop while the search runs, in milliseconds.
double longestStall(QWidget* search)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer pass; // an interval of 0 fires on every pass of the event loop
    QObject::connect(&pass, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    pass.start(0);
    clock.start();
    click(search);
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
}

/// From the click on "Cancelar", one second into the search, until the search's click returns, in milliseconds.
double cancelTime(QWidget* search)
{
    QElapsedTimer clock;
    qint64 cancelledAt = -1;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* progress = visibleWindow(QStringLiteral("F_Progresso"));
        if (!progress || cancelledAt >= 0 || clock.elapsed() < 1000)
            return;
        cancelledAt = clock.nsecsElapsed();
        click(progress->findChild<QWidget*>(QStringLiteral("B_Cancelar")));
    });
    watcher.start(5);
    clock.start();
    click(search);
    if (cancelledAt < 0) {
        std::fprintf(stderr, "bench_long_search: the search ended before it could be cancelled\n");
        return -1;
    }
    return double(clock.nsecsElapsed() - cancelledAt) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("db"), QStringLiteral("file or URI"), QStringLiteral("DB")},
                       {QStringLiteral("de"), QStringLiteral("first day"), QStringLiteral("DATE")},
                       {QStringLiteral("ate"), QStringLiteral("last day"), QStringLiteral("DATE")},
                       {QStringLiteral("runs"), QStringLiteral("runs of each figure"), QStringLiteral("N"),
                        QStringLiteral("3")}});
    parser.process(app);
    const QString location = parser.value(QStringLiteral("db"));
    const DatabaseAddress address = DatabaseAddress::parse(location, QString());
    QSqlDatabase db = address.server
                          ? address.openServer(DatabaseAddress::serverPassword(), QStringLiteral("host"))
                          : kobri::hostdb::open(address.path, address.user, QStringLiteral("host"), false);
    const kobri::db::Handle handle = kobri::db::Session::instance().registerConnection(QStringLiteral("host"));
    leaveSessionParameters(handle, location, address.user);
    PluginLibrary plugin(QStringLiteral(KOBRI_PLUGIN_PATH));
    plugin.DBSync(0, handle, 0);
    plugin.Ex_F_ConsultaCargasExpedidas(0, 0);
    QWidget* screen = visibleWindow(QStringLiteral("F_ConsultaCargasExpedidas"));
    typeInto(screen->findChild<QLineEdit*>(QStringLiteral("EdtDataInicial")), parser.value(QStringLiteral("de")));
    typeInto(screen->findChild<QLineEdit*>(QStringLiteral("EdtDataFinal")), parser.value(QStringLiteral("ate")));
    auto* search = screen->findChild<QToolButton*>(QStringLiteral("B_Localiza"));

    std::vector<double> stalls, cancels;
    for (int run = 0; run < parser.value(QStringLiteral("runs")).toInt(); ++run) {
        stalls.push_back(longestStall(search));
        cancels.push_back(cancelTime(search));
    }
    std::printf("{\"longest_stall_ms\": %.1f, \"cancel_ms\": %.1f}\n", median(stalls), median(cancels));
    screen->close();
    plugin.LibExit();
    return 0;
}
