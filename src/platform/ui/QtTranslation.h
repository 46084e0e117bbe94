#pragma once

#include <QTranslator>
#include <memory>

namespace kobri::ui {

/**
 * @brief Installs Qt's own texts (file, print and progress dialogs, standard buttons) in Brazilian Portuguese,
 * whatever the machine's locale, from the translations installed with Qt.
 * @returns the installed translator, which leaves the application when destroyed; null when the application
 * already translates Qt's texts, or when this machine has no such translation.
 */
std::unique_ptr<QTranslator> installQtPortuguese();

/// Whether Qt's own texts already come translated in this application.
bool qtTextsTranslated();

} // namespace kobri::ui
