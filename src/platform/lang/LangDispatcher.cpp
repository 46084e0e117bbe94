/*
 * Holds the active language number and emits languageChanged only on a real change. Numbers
 * outside 1 to count fall back to 1.
 */
#include "lang/LangDispatcher.h"

namespace kobri::lang {

LangDispatcher::LangDispatcher(const QStringList& languages, QObject* parent)
    : QObject(parent), m_languages(languages)
{
}

void LangDispatcher::setActiveLanguage(int number)
{
    // With 3 languages, 0 or 4 becomes 1.
    if (number < 1 || number > m_languages.size())
        number = 1;
    if (number == m_active)
        return;
    m_active = number;
    emit languageChanged(number);
}

} // namespace kobri::lang
