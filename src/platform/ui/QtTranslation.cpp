#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kobri::ui {

namespace {

/// Qt's translation as installed, where a text that this Qt asks for under a newer context than its translation
/// knows ("Folder" of the file dialog's type column) is read under the context that held it before.
class QtPortuguese : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            text = QTranslator::translate("QFileDialog", source, disambiguation, n);
        return text;
    }
};

} // namespace

bool qtTextsTranslated()
{
    // Every standard button caption comes from this context; an untranslated Qt answers the English source.
    return QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel");
}

std::unique_ptr<QTranslator> installQtPortuguese()
{
    if (qtTextsTranslated())
        return nullptr;
    std::unique_ptr<QTranslator> translator = std::make_unique<QtPortuguese>();
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace kobri::ui
