#pragma once

#include <QObject>
#include <QStringList>

namespace kobri::lang {

/**
 * @brief The multi-language dispatcher: a list of languages numbered from 1 and the active one. Screens
 * listen to languageChanged to re-translate their texts.
 */
class LangDispatcher : public QObject {
    Q_OBJECT
public:
    LangDispatcher(const QStringList& languages, QObject* parent = nullptr);

    const QStringList& languages() const { return m_languages; }
    int activeLanguage() const { return m_active; }
    QString activeLanguageName() const { return m_languages.value(m_active - 1); }
    /// Activates a language by number; a number outside 1..count selects 1. Activating the active one does nothing.
    void setActiveLanguage(int number);

signals:
    void languageChanged(int number);

private:
    QStringList m_languages;
    int m_active = 1;
};

} // namespace kobri::lang
