/*
 * Takes a picture of a window once it has had time to lay out and paint, then ends the event loop
 * with an exit code. saveWindowAndQuit waits on a window already shown. saveFirstDialogAndQuit
 * checks for a modal widget every 100 ms, up to 300 times, and then grabs it after the same delay.
 * Both paths end in saveAndQuit, which writes the file, prints the window's name, closes it and
 * exits with 0.
 */
#include "Screenshot.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int settleMs = 800;  // time for a window shown to lay out and paint itself
constexpr int pollMs = 100;    // how often to look for the modal window
constexpr int pollLimit = 300; // half a minute

void saveAndQuit(QWidget& window, const QString& file)
{
    QTextStream err(stderr);
    if (!window.grab().save(file)) {
        err << QStringLiteral("Não foi possível salvar a imagem em %1\n").arg(file);
        QApplication::exit(1);
        return;
    }
    QTextStream(stdout) << QStringLiteral("%1 salva em %2\n").arg(window.objectName(), file);
    window.close();
    QApplication::exit(0);
}

void pollForDialog(const QString& file, int attemptsLeft)
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog && dialog->isVisible()) {
        // The timer's context is the dialog, so the grab is dropped if the dialog is destroyed
        // before the delay ends.
        QTimer::singleShot(settleMs, dialog, [dialog, file] { saveAndQuit(*dialog, file); });
    } else if (attemptsLeft > 0) {
        QTimer::singleShot(pollMs, qApp, [file, attemptsLeft] { pollForDialog(file, attemptsLeft - 1); });
    } else {
        QTextStream(stderr) << QStringLiteral("Nenhuma janela abriu.\n");
        QApplication::exit(1);
    }
}

} // namespace

void saveWindowAndQuit(QWidget& window, const QString& file)
{
    QTimer::singleShot(settleMs, &window, [&window, file] { saveAndQuit(window, file); });
}

void saveFirstDialogAndQuit(const QString& file)
{
    pollForDialog(file, pollLimit);
}
