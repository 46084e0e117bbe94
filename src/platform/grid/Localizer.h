#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace kobri::grid
{

/// The grid suite's own texts that a translation file can replace.
enum class GridText {
    SortAscending,
    SortDescending,
    ClearSorting,
    BestFit,
    BestFitAll,
    Columns,
    NoData,
    FilterAll,
    FilterBlanks,
    FilterCustom,
    FilterOk,
    FilterCancel,
    FilterDialogCaption,
    FilterDialogPrompt,
    FilterEqual,
    FilterNotEqual,
    FilterLess,
    FilterGreater,
    FilterBetween,
    FilterContains,
    FilterBeginsWith,
    FilterAnd,
    FilterOr,
    FilterClear,
    FilterNumberExpected,
    FilterDateExpected,
};

/**
 * @brief Translations of the grid suite's built-in texts, loaded from an INI file of languages.
 *
 * File format (UTF-8; a file that is not valid UTF-8 is read as Latin-1):
 * @code
 * ; comment
 * [Languages]
 * Count=2
 * Name0=Português
 * Name1=Español
 *
 * [Português]
 * cxSGridNoDataInfoText=<Sem dados para exibir>
 * cxSGridSortColumnAsc=Ordem crescente
 * @endcode
 * Language i is named by NameI and its texts sit in the section of that name, one KEY=text per line (a Count
 * beyond the number of NameI lines counts only those, so a file cannot ask for more languages than it holds); keys
 * match without regard to letter case, a key that is missing keeps its built-in text. Keys: see keyOf().
 *
 * Language index −1 stands for the built-in texts. Selecting a language emits languageChanged(), on which
 * every open grid translates its texts at once.
 */
class Localizer : public QObject
{
    Q_OBJECT
public:
    /// The localizer of the library's grids.
    static Localizer& instance();

    explicit Localizer(QObject* parent = nullptr);

    /// Reads the languages of a file, replacing those loaded before (the selection goes back to −1).
    /// The file is opened for reading only and not locked. @returns false when it cannot be read.
    bool loadFromFile(const QString& path);
    int languageCount() const { return int(m_languages.size()); }
    QString languageName(int index) const;

    /// Selects a language, limiting the index to the range −1 .. languageCount() − 1.
    void setLanguageIndex(int index);
    int languageIndex() const { return m_index; }

    /// An inactive localizer gives the built-in texts.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    /// The text in the selected language.
    QString text(GridText id) const;
    /// The key of a text in translation files, e.g. "cxSGridNoDataInfoText".
    static QString keyOf(GridText id);

signals:
    void languageChanged();

private:
    struct Language {
        QString name;
        QHash<QString, QString> texts; // upper-case key -> text
    };
    std::vector<Language> m_languages;
    int m_index = -1;
    bool m_active = true;
};

} // namespace kobri::grid
