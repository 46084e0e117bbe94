/*
 * Keeps the built-in wording of the grid texts and replaces it with translations read from an INI
 * file. loadFromFile decodes the bytes, parses them into upper-cased sections and keys, and keeps
 * one text map per language listed in the Languages section. text() looks up the selected
 * language's map by the entry's key and falls back to the built-in text. Each change to the
 * selection or the active flag emits languageChanged().
 */
#include "grid/Localizer.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

namespace kobri::grid
{

namespace
{

struct TextEntry {
    GridText id;
    const char* key;
    const char* builtIn;
};

// One entry per GridText value, pairing it with its translation-file key and built-in text;
// entryOf() searches it linearly, so each enum value needs an entry here.
const TextEntry textTable[] = {
    {GridText::SortAscending, "cxSGridSortColumnAsc", "Sort Ascending"},
    {GridText::SortDescending, "cxSGridSortColumnDesc", "Sort Descending"},
    {GridText::ClearSorting, "cxSGridClearSorting", "Clear Sorting"},
    {GridText::BestFit, "cxSGridBestFit", "Best Fit"},
    {GridText::BestFitAll, "cxSGridBestFitAllColumns", "Best Fit (all columns)"},
    {GridText::Columns, "cxSGridFieldChooser", "Columns"},
    {GridText::NoData, "cxSGridNoDataInfoText", "<No data to display>"},
    {GridText::FilterAll, "cxSFilterBoxAllCaption", "(Todos)"},
    {GridText::FilterBlanks, "cxSFilterBoxBlanksCaption", "(Vazios)"},
    {GridText::FilterCustom, "cxSFilterBoxCustomCaption", "(Personalizado...)"},
    {GridText::FilterOk, "cxSFilterBoxOkCaption", "OK"},
    {GridText::FilterCancel, "cxSFilterBoxCancelCaption", "Cancelar"},
    {GridText::FilterDialogCaption, "cxSFilterDialogCaption", "Filtro personalizado"},
    {GridText::FilterDialogPrompt, "cxSFilterDialogRows", "Mostrar as linhas em que %1"},
    {GridText::FilterEqual, "cxSFilterOperatorEqual", "é igual a"},
    {GridText::FilterNotEqual, "cxSFilterOperatorNotEqual", "é diferente de"},
    {GridText::FilterLess, "cxSFilterOperatorLess", "é menor que"},
    {GridText::FilterGreater, "cxSFilterOperatorGreater", "é maior que"},
    {GridText::FilterBetween, "cxSFilterOperatorBetween", "entre"},
    {GridText::FilterContains, "cxSFilterOperatorContains", "contém"},
    {GridText::FilterBeginsWith, "cxSFilterOperatorBeginsWith", "começa com"},
    {GridText::FilterAnd, "cxSFilterAndCaption", "e"},
    {GridText::FilterOr, "cxSFilterOrCaption", "ou"},
    {GridText::FilterClear, "cxSFilterBoxClearCaption", "Limpar filtro"},
    {GridText::FilterNumberExpected, "cxSFilterNumberExpected", "Informe um número, como 1.234,56"},
    {GridText::FilterDateExpected, "cxSFilterDateExpected", "Informe uma data, como 31/12/2024"},
};

const TextEntry& entryOf(GridText id)
{
    return *std::find_if(std::begin(textTable), std::end(textTable), [id](const TextEntry& e) { return e.id == id; });
}

// If any byte sequence is invalid UTF-8, the whole input is read again as Latin-1, so one file is
// never decoded partly one way and partly the other.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

/// Sections of an INI text: upper-case section name -> (upper-case key -> value).
QHash<QString, QHash<QString, QString>> parseIni(const QString& text)
{
    QHash<QString, QHash<QString, QString>> sections;
    QString current;
    // Lines before the first section header go to the section with an empty name. Splitting on LF
    // alone also handles CRLF files, because trimming drops the CR.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // Section names are upper-cased so that loadFromFile finds them through name.toUpper()
        // whatever their case; a repeated section adds to the earlier one.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2).trimmed().toString().toUpper();
            continue;
        }
        // A line without '=' or starting with it is skipped; for a repeated key the last value
        // wins, because insert replaces.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            sections[current].insert(line.left(eq).trimmed().toString().toUpper(),
                                     line.mid(eq + 1).trimmed().toString());
    }
    return sections;
}

/// The number of NameI lines: a file holds no more languages than it names, whatever its Count says.
int namedLanguages(const QHash<QString, QString>& languages)
{
    static const QRegularExpression nameKey(QStringLiteral("^NAME\\d+$"));
    const auto keys = languages.keys();
    return int(std::count_if(keys.begin(), keys.end(), [](const QString& key) { return nameKey.match(key).hasMatch(); }));
}

} // namespace

Localizer& Localizer::instance()
{
    static Localizer localizer;
    return localizer;
}

Localizer::Localizer(QObject* parent) : QObject(parent) {}

bool Localizer::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto sections = parseIni(decode(file.readAll()));
    const auto languages = sections.value(QStringLiteral("LANGUAGES"));
    // Example: Count=5 with only Name0 and Name1 gives 2 languages; a missing or non-numeric Count
    // reads as 0 and gives none.
    const int count = std::min(languages.value(QStringLiteral("COUNT")).trimmed().toInt(), namedLanguages(languages));
    m_languages.clear();
    for (int i = 0; i < count; ++i) {
        const QString name = languages.value(QStringLiteral("NAME%1").arg(i)).trimmed();
        // A language whose section is absent gets an empty map, so all of its texts stay built-in.
        m_languages.push_back({name, sections.value(name.toUpper())});
    }
    // The signal fires only if a language was selected; at −1 text() already returned the built-in
    // texts.
    const bool changed = m_index != -1;
    m_index = -1;
    if (changed)
        emit languageChanged();
    return true;
}

QString Localizer::languageName(int index) const
{
    return index >= 0 && index < languageCount() ? m_languages[size_t(index)].name : QString();
}

void Localizer::setLanguageIndex(int index)
{
    // With two languages, 7 becomes 1 and −5 becomes −1; with none, the range is −1..−1 and every
    // index becomes −1. Selecting the current index emits nothing.
    const int clamped = std::clamp(index, -1, languageCount() - 1);
    if (clamped == m_index)
        return;
    m_index = clamped;
    emit languageChanged();
}

void Localizer::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit languageChanged();
}

QString Localizer::text(GridText id) const
{
    const TextEntry& entry = entryOf(id);
    if (m_active && m_index >= 0) {
        const auto& texts = m_languages[size_t(m_index)].texts;
        // parseIni upper-cased the file's keys, so the entry key is upper-cased too and the match
        // ignores letter case.
        const auto it = texts.constFind(QString::fromLatin1(entry.key).toUpper());
        if (it != texts.constEnd())
            return *it;
    }
    return QString::fromUtf8(entry.builtIn);
}

QString Localizer::keyOf(GridText id)
{
    return QString::fromLatin1(entryOf(id).key);
}

} // namespace kobri::grid
