/*
 * Tests how Localizer reads grid texts from INI files. A [Languages] section gives Count and the
 * names Name0, Name1 and so on, and a section per language maps text keys to strings.
 * setLanguageIndex picks a language, and the built-in texts answer whenever a key, a language or
 * the file has none. Helpers write numbered files into a temporary folder.
 */
#include "grid/Localizer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kobri::grid::GridText;
using kobri::grid::Localizer;

namespace
{

QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    // The counter is static, so every call gets a new file name, even when one test writes several
    // files into the same folder.
    static int serial = 0;
    const QString path = dir.filePath(QStringLiteral("traducao%1.ini").arg(++serial));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

QByteArray languages(int count)
{
    // Writes the first count of three languages, each section setting only the no-data text.
    QByteArray ini = "; grid texts\n[Languages]\nCount=" + QByteArray::number(count) + "\n";
    const char* names[] = {"English", "Português", "Español"};
    const char* noData[] = {"<Nothing>", "<Sem dados para exibir>", "<Sin datos>"};
    for (int i = 0; i < count; ++i)
        ini += "Name" + QByteArray::number(i) + "=" + names[i] + "\n";
    for (int i = 0; i < count; ++i)
        ini += QByteArray("\n[") + names[i] + "]\ncxSGridNoDataInfoText=" + noData[i] + "\n";
    return ini;
}

} // namespace

TEST(Localizer, SelectsTheSecondLanguageWithinTheFilesRange)
{
    QTemporaryDir dir;
    struct {
        int count;
        int expectedIndex;
        const char* noData;
    } cases[] = {
        {3, 1, "<Sem dados para exibir>"},
        {1, 0, "<Nothing>"},
        {0, -1, "<No data to display>"},
    };
    // Asking for index 1: with three languages it stays 1; with one language it becomes 0, the
    // last there is; with none it becomes -1 and the built-in text answers.
    for (const auto& c : cases) {
        Localizer localizer;
        ASSERT_TRUE(localizer.loadFromFile(writeFile(dir, languages(c.count))));
        localizer.setLanguageIndex(1);
        EXPECT_EQ(localizer.languageIndex(), c.expectedIndex) << c.count << " languages";
        EXPECT_EQ(localizer.text(GridText::NoData), QString::fromUtf8(c.noData));
    }
}

TEST(Localizer, MissingKeysKeepBuiltInTextsAndKeysIgnoreCase)
{
    QTemporaryDir dir;
    Localizer localizer;
    // The upper-case key and the section "PT" still match "Pt" and the usual key, and the spaces
    // around "=" are dropped.
    ASSERT_TRUE(localizer.loadFromFile(
        writeFile(dir, "[Languages]\nCount=1\nName0=Pt\n[PT]\nCXSGRIDSORTCOLUMNASC = Ordem crescente, A a Z\n")));
    localizer.setLanguageIndex(0);
    EXPECT_EQ(localizer.text(GridText::SortAscending), QStringLiteral("Ordem crescente, A a Z"));
    EXPECT_EQ(localizer.text(GridText::SortDescending), QStringLiteral("Sort Descending"));
    // A negative index becomes -1, which goes back to the built-in texts.
    localizer.setLanguageIndex(-5);
    EXPECT_EQ(localizer.languageIndex(), -1);
    EXPECT_EQ(localizer.text(GridText::SortAscending), QStringLiteral("Sort Ascending"));
}

TEST(Localizer, ReadsLatin1FilesAndRefusesMissingOnes)
{
    QTemporaryDir dir;
    Localizer localizer;
    // The file's bytes are Latin-1, so "Português" and "ordenação" must be decoded from single
    // bytes.
    const QByteArray latin1 = QStringLiteral("[Languages]\nCount=1\nName0=Português\n[Português]\n"
                                             "cxSGridClearSorting=Remover ordenação\n")
                                  .toLatin1();
    ASSERT_TRUE(localizer.loadFromFile(writeFile(dir, latin1)));
    localizer.setLanguageIndex(0);
    EXPECT_EQ(localizer.languageName(0), QStringLiteral("Português"));
    EXPECT_EQ(localizer.text(GridText::ClearSorting), QStringLiteral("Remover ordenação"));
    // A file that does not exist makes loadFromFile return false.
    EXPECT_FALSE(localizer.loadFromFile(dir.filePath(QStringLiteral("nao-existe.ini"))));
}

TEST(Localizer, AnnouncesEveryChangeOfLanguage)
{
    QTemporaryDir dir;
    Localizer localizer;
    QSignalSpy changed(&localizer, &Localizer::languageChanged);
    ASSERT_TRUE(localizer.loadFromFile(writeFile(dir, languages(3))));
    localizer.setLanguageIndex(1);
    // Setting the index already in force sends no signal, so the three calls give two signals.
    localizer.setLanguageIndex(1);
    localizer.setLanguageIndex(2);
    EXPECT_EQ(changed.size(), 2);
    // Deactivating brings back the built-in texts and counts as a third change of language.
    localizer.setActive(false);
    EXPECT_EQ(localizer.text(GridText::NoData), QStringLiteral("<No data to display>"));
    EXPECT_EQ(changed.size(), 3);
}

TEST(Localizer, ACountBeyondTheNamedLanguagesIsBoundedByThem)
{
    QTemporaryDir dir;
    QByteArray ini = languages(2);
    // The count claims far more languages than are named; languageCount stops at the two Name
    // entries present.
    ini.replace("Count=2", "Count=300000000");
    Localizer localizer;
    ASSERT_TRUE(localizer.loadFromFile(writeFile(dir, ini)));
    EXPECT_EQ(localizer.languageCount(), 2);
    localizer.setLanguageIndex(1);
    EXPECT_EQ(localizer.text(GridText::NoData), QStringLiteral("<Sem dados para exibir>"));
}
