#pragma once

#include <QString>

class QWidget;

/// Saves a picture of the window once it is on screen, then ends the application; exit code 1 when the file
/// cannot be written.
void saveWindowAndQuit(QWidget& window, const QString& file);

/**
 * @brief Saves a picture of the first modal window once it is shown, names it on standard output, closes it
 * and ends the application. Exit code 1 when the file cannot be written or no modal window shows within
 * half a minute.
 */
void saveFirstDialogAndQuit(const QString& file);
