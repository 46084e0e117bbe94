/*
 * Tests the PDF route of TextOutput: a text job written as a PDF is read back with poppler's
 * pdftotext, pdfinfo, pdffonts and pdftoppm to check texts per page, positions at the printer's
 * pitch, page size, title, letters, font face and underline. Expected positions are derived in
 * points from a 10 mm margin, 1/17 inch columns and 1/6 inch lines. The fixture writes one
 * two-page job in SetUp, and the later tests build one-page jobs through savedPdf.
 */
#include "PdfText.h"
#include "textprint/TextJob.h"
#include "textprint/TextOutput.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kobri::textprint;

namespace
{

struct Word {
    QString text;
    // The box as pdftotext -bbox gives it, with y growing down from the top of the page.
    double xMin, yMin, xMax, yMax;
};

// About 28.35 points.
constexpr double kMargin = 10 / 25.4 * 72; // 10 mm in points
// About 4.235 points.
constexpr double kColumn = 72.0 / 17;      // one default-pitch column in points
// Six lines per inch, 12 points a line.
constexpr double kLine = 72.0 / 6;

class PdfOutput : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TextPrintSettings settings;
        settings.lines = 36;
        settings.columns = 140;
        settings.title = QStringLiteral("Emissão dos Fretes");
        TextJob job;
        job.open(settings);
        job.print(1, 1, QStringLiteral("EMISSAO"));
        job.print(3, 120, QStringLiteral("001234"));
        job.print(9, 12, QStringLiteral("São Paulo"));
        // Seven characters at 10 cpi span 7 × 17 / 10 = 11.9 default columns, taken as 11, so the
        // item starts at 94 − 11 = 83.
        job.printRight(20, 94, QStringLiteral("1234 50"), ItemFont::Cpi10); // starts at column 83
        job.newPage();
        job.print(2, 6, QStringLiteral("Segunda"));
        m_pdf = m_dir.filePath(QStringLiteral("fretes.pdf"));
        TextOutput::write(job.document(), {OutputKind::Pdf, m_pdf});
    }

    QString pdftotext(const QStringList& options)
    {
        // "-" as output makes pdftotext write to standard output, which popplerOutput returns.
        return popplerOutput(QStringLiteral("pdftotext"), options + QStringList{m_pdf, QStringLiteral("-")});
    }

    /// Words with their boxes in points, as poppler reads them, per page.
    std::vector<std::vector<Word>> wordsByPage()
    {
        const QString html = pdftotext({QStringLiteral("-bbox")});
        std::vector<std::vector<Word>> pages;
        // One pattern matches either a page start or a word with its four coordinates, so one pass
        // keeps each word under the page it follows.
        static const QRegularExpression tag(QStringLiteral(
            R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        for (auto it = tag.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(0) == QLatin1String("<page ")) {
                pages.emplace_back();
                continue;
            }
            // Captures 1 to 4 are xMin, yMin, xMax and yMax; capture 5 is the word's text.
            pages.back().push_back(Word{m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                        m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        return pages;
    }

    QTemporaryDir m_dir;
    QString m_pdf;
};

// Returns the first word with exactly this text, or null; the pointer stays valid while the vector
// is left unchanged.
const Word* findWord(const std::vector<Word>& words, const QString& text)
{
    for (const Word& word : words) {
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

} // namespace

TEST_F(PdfOutput, LayoutTextHoldsThePagesAndTheirTexts)
{
    // The split may leave an empty piece after the last form feed, so at least two pieces are
    // needed.
    const QStringList pages = pdftotext({QStringLiteral("-layout")}).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    for (const char* text : {"EMISSAO", "001234", "São Paulo", "1234 50"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Segunda")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Segunda")));
}

TEST_F(PdfOutput, ItemsSitAtTheirLineAndColumnAtTruePitch)
{
    const auto pages = wordsByPage();
    ASSERT_EQ(pages.size(), 2u);
    // A word after a blank starts a whole number of pitches after its item: 1/17 inch, or 1/10 inch for 10 cpi.
    struct Case {
        const char* word;
        int page, line, column;
        double offset; // in points from the item's column
    };
    // "Paulo" follows "São " at four default columns; "50" follows "1234 " at 10 cpi, five pitches
    // of 7.2 points.
    const Case cases[] = {
        {"EMISSAO", 0, 1, 1, 0}, {"001234", 0, 3, 120, 0},   {"São", 0, 9, 12, 0},    {"Paulo", 0, 9, 12, 4 * kColumn},
        {"1234", 0, 20, 83, 0},  {"50", 0, 20, 83, 5 * 7.2}, {"Segunda", 1, 2, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const Word* word = findWord(pages[size_t(c.page)], QString::fromUtf8(c.word));
        ASSERT_TRUE(word);
        // Example: "001234" at column 120 should start near 28.35 + 119 × 4.235 ≈ 532.3 points.
        EXPECT_NEAR(word->xMin, kMargin + (c.column - 1) * kColumn + c.offset, 0.5);
        const double top = kMargin + (c.line - 1) * kLine;
        // Vertically, the glyph box need only lie within its line's band, with one point of slack.
        EXPECT_GE(word->yMin, top - 1.0);
        EXPECT_LE(word->yMax, top + kLine + 1.0);
    }
}

TEST_F(PdfOutput, PageIsTheFormPlusMargins)
{
    const QString html = pdftotext({QStringLiteral("-bbox")});
    static const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    const QRegularExpressionMatch m = page.match(html);
    ASSERT_TRUE(m.hasMatch());
    // 140 × 72 / 17 ≈ 592.9 plus 2 × 28.35 gives ≈ 649.6 points wide; 36 × 12 = 432 plus the
    // margins gives ≈ 488.7 points high.
    EXPECT_NEAR(m.captured(1).toDouble(), 140 * kColumn + 2 * kMargin, 0.5);
    EXPECT_NEAR(m.captured(2).toDouble(), 36 * kLine + 2 * kMargin, 0.5);
}

TEST_F(PdfOutput, TitleIsTheJobsTitle)
{
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {m_pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Emissão dos Fretes\\n"))))
        << info.toStdString();
}

namespace
{

/// A one-page job of one style, a text per line from line 1 at column 1, saved as a PDF in the folder.
QString savedPdf(const QTemporaryDir& dir, const FontStyle& style, const QStringList& texts)
{
    TextPrintSettings settings;
    settings.defaultStyle = style;
    TextJob job;
    job.open(settings);
    for (int line = 1; line <= texts.size(); ++line)
        job.print(line, 1, texts[line - 1]);
    // Each call writes job.pdf, so a folder holds one job at a time; the tests use a new folder
    // per case.
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    TextOutput::write(job.document(), {OutputKind::Pdf, path});
    return path;
}

/// The page as a grey picture at 2 pixels per point.
QImage rendered(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-page");
    // 144 dpi is 2 pixels per point; -singlefile leaves the page number out of the name, so the
    // picture is the prefix plus ".pgm".
    popplerOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("144"),
                                               QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".pgm"));
}

} // namespace

TEST(PdfOutputText, LettersAreThoseThePrinterPrints)
{
    // The printer's ISO 8859-1 letters pass as they are, PDF's own delimiters included; anything else is '?'
    // and control characters are blanks, one character for one, so that columns stay where they were.
    const struct {
        const char* printed;
        const char* read;
    } cases[] = {
        {"Ação (nº 5) \\ fim", "Ação (nº 5) \\ fim"},
        {"Łódź", "?ód?"},
        {"um\ttab", "um tab"},
    };
    QTemporaryDir dir;
    QStringList printed;
    for (const auto& c : cases)
        printed << QString::fromUtf8(c.printed);
    // Each case is printed on its own line, so the read-back is split into lines and each expected
    // line is looked for whole.
    const QStringList lines = pdfText(savedPdf(dir, {}, printed)).split(QLatin1Char('\n'));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.read))) << lines.join(QLatin1Char('|')).toStdString();
    }
}

TEST(PdfOutputStyle, FaceFollowsTheJobsStyle)
{
    // The three style flags are bold, italic and underline, in that order.
    const struct {
        FontStyle style;
        const char* face;
    } cases[] = {
        {{false, false, false}, "Courier "},
        {{true, false, false}, "Courier-Bold "},
        {{false, true, false}, "Courier-Oblique "},
        {{true, true, false}, "Courier-BoldOblique "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        QTemporaryDir dir;
        const QString fonts = popplerOutput(QStringLiteral("pdffonts"), {savedPdf(dir, c.style, {"EMISSAO"})});
        // The trailing blank keeps "Courier " from matching inside the longer face names.
        EXPECT_TRUE(fonts.contains(QString::fromLatin1(c.face))) << fonts.toStdString();
    }
}

TEST(PdfOutputStyle, AnUnderlinedStyleRulesEachItemFromEndToEnd)
{
    // Line 1, column 1 at 17 cpi: ten characters from the 10 mm margin, the baseline 78 % down the 1/6 inch line.
    const double left = kMargin, right = kMargin + 10 * kColumn, baseline = kMargin + 0.78 * kLine;
    const auto ruledRows = [&](bool underline) {
        QTemporaryDir dir;
        const QImage page = rendered(savedPdf(dir, {false, false, underline}, {"MMMMMMMMMM"}));
        EXPECT_FALSE(page.isNull());
        int rows = 0;
        for (int y = int(2 * baseline) + 1; y < int(2 * (kMargin + kLine)); ++y) {
            int dark = 0, width = 0;
            // Two pixels are trimmed at each end so a rule that just reaches the item's ends still
            // counts.
            for (int x = int(2 * left) + 2; x < int(2 * right) - 2; ++x, ++width)
                dark += qGray(page.pixel(x, y)) < 128;
            // A row counts only when every pixel across the ten characters is dark, which the
            // letters above the baseline cannot give.
            rows += dark == width;
        }
        return rows;
    };
    EXPECT_GE(ruledRows(true), 1);
    EXPECT_EQ(ruledRows(false), 0);
}
