/*
 * Tests EscPWriter's bytes for a text job and the ASCII transliteration it uses. Expected bytes
 * are built from a header, the two pages of smallJob and the CR and form feed ending each page,
 * and are compared as hex so a mismatch shows byte by byte.
 */
#include "textprint/EscPWriter.h"
#include "textprint/TextJob.h"
#include "textprint/Transliteration.h"

#include <gtest/gtest.h>

using namespace kobri::textprint;

namespace
{

// Each int becomes one byte, so values above 127, such as Latin-1 letters, can be written.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

TextJob smallJob(Accents accents = Accents::Transliterate, int copies = 1)
{
    TextPrintSettings settings;
    settings.lines = 36;
    settings.columns = 140;
    settings.accents = accents;
    settings.copies = copies;
    TextJob job;
    job.open(settings);
    job.print(2, 1, QStringLiteral("AB"));
    job.print(1, 18, QStringLiteral("Olá"));
    job.printRight(2, 12, QStringLiteral("12,50"), ItemFont::Cpi10); // 8 columns wide: starts at 4
    job.newPage();
    job.print(3, 35, QStringLiteral("Fim"), ItemFont::Cpi17);
    return job;
}

// ESC @, ESC 2 (1/6 inch), ESC C 36 (form of 36 lines).
const QByteArray kHeader = bytes({0x1B, 0x40, 0x1B, 0x32, 0x1B, 0x43, 36});

// Page 1: line 1 column 18 is 60/60 inch in; then CR LF to line 2, columns 1 and 4 (10.6, so 11/60 inch).
QByteArray firstPage(const QByteArray& ola)
{
    // Column 18 lies 17 columns of 1/17 inch in, one inch, so the first position is 60/60; the
    // byte after ESC P is 0x0F for the 17 cpi items and 0x12 for the 10 cpi one.
    return bytes({0x1B, 0x24, 60, 0, 0x1B, 0x50, 0x0F}) + ola + bytes({0x0D, 0x0A}) + bytes({0x1B, 0x24, 0, 0}) + "AB" +
           bytes({0x1B, 0x24, 11, 0, 0x1B, 0x50, 0x12}) + "12,50" + bytes({0x0D, 0x0C});
}

// Page 2: two line feeds to line 3, column 35 is 120/60 inch in, back to condensed.
const QByteArray kSecondPage =
    bytes({0x0D, 0x0A, 0x0A, 0x1B, 0x24, 120, 0, 0x1B, 0x50, 0x0F}) + "Fim" + bytes({0x0D, 0x0C});

} // namespace

TEST(EscPWriter, SmallJobGivesTheExpectedBytes)
{
    const QByteArray expected = kHeader + firstPage("Ola") + kSecondPage;
    EXPECT_EQ(EscPWriter::write(smallJob().document()).toHex(' '), expected.toHex(' '));
}

TEST(EscPWriter, Latin1KeepsAccentedLetters)
{
    // 0xE1 is á in ISO 8859-1, sent as it is instead of being changed to a.
    const QByteArray expected = kHeader + firstPage(bytes({'O', 'l', 0xE1})) + kSecondPage;
    EXPECT_EQ(EscPWriter::write(smallJob(Accents::Latin1).document()).toHex(' '), expected.toHex(' '));
}

TEST(EscPWriter, EachCopyRepeatsThePages)
{
    // The header is sent once; each copy repeats only the pages.
    const QByteArray once = firstPage("Ola") + kSecondPage;
    const QByteArray twice = once + once;
    EXPECT_EQ(EscPWriter::write(smallJob(Accents::Transliterate, 2).document()).toHex(' '),
              (kHeader + twice).toHex(' '));
}

TEST(EscPWriter, EmptyJobFeedsOneForm)
{
    TextJob job;
    TextPrintSettings settings;
    settings.lines = 48;
    settings.linesPerInch = LinesPerInch::Oito;
    job.open(settings);
    // LinesPerInch::Oito turns the spacing command into ESC 0, and a page without items is only CR
    // and a form feed.
    EXPECT_EQ(EscPWriter::write(job.document()).toHex(' '),
              bytes({0x1B, 0x40, 0x1B, 0x30, 0x1B, 0x43, 48, 0x0D, 0x0C}).toHex(' '));
}

TEST(EscPWriter, ProgressIsToldOncePerPage)
{
    std::vector<std::pair<int, int>> calls;
    EscPWriter::write(smallJob().document(), [&](int done, int total) { calls.emplace_back(done, total); });
    // One call per page, with done counting up to the page count.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
}

TEST(Transliteration, AccentedLettersBecomeAscii)
{
    // € has no ASCII form and becomes '?', while tab and escape become blanks.
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("São Paulo"), "Sao Paulo"},
        {QStringLiteral("AÇÃO ÉÊÍÓÔÕÚÜ àâ"), "ACAO EEIOOOUU aa"},
        {QStringLiteral("nº 5, 1ª via, 30°"), "no 5, 1a via, 30o"},
        {QStringLiteral("R$ 10 – €5"), "R$ 10 - ?5"},
        {QStringLiteral("a\tb\x1B"
                        "c"),
         "a b c"}, // control characters can never reach the printer
    };
    for (const auto& [text, ascii] : cases)
        EXPECT_EQ(transliterateToAscii(text), ascii) << text.toStdString();
}
