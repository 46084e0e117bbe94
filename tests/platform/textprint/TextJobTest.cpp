/*
 * Exercises TextJob, which collects positioned text items into the pages of a TextDocument, and
 * TextDocument::find, which searches those items. Each test opens a job with settings from
 * formSettings, prints through print or printRight, and then inspects document().pages[n].items.
 * The tests fix the call order a caller must keep: open comes before print, printRight and
 * newPage; close ends the job; and a new open discards earlier pages. Right alignment depends on
 * the width each font gives a string, so the width table and the item columns checked later must
 * agree.
 */
#include "textprint/TextJob.h"
#include "textprint/TextPrintError.h"

#include <gtest/gtest.h>

using namespace kobri::textprint;

namespace
{

// Builds settings for a form of the given size. The defaults match the 36-line, 140-column freight
// form, which the range cases below rely on.
TextPrintSettings formSettings(int lines = 36, int columns = 140)
{
    TextPrintSettings settings;
    settings.lines = lines;
    settings.columns = columns;
    return settings;
}

} // namespace

TEST(TextJob, RightAlignedWidthFollowsTheFontFactor)
{
    struct Case {
        ItemFont font;
        int length;
        int width;
    };
    const Case cases[] = {
        {ItemFont::Default, 0, 0}, {ItemFont::Default, 1, 1}, {ItemFont::Default, 2, 2}, {ItemFont::Default, 7, 7},
        {ItemFont::Cpi10, 0, 0},   {ItemFont::Cpi10, 1, 2},   {ItemFont::Cpi10, 2, 3},   {ItemFont::Cpi10, 7, 11},
        {ItemFont::Cpi17, 0, 0},   {ItemFont::Cpi17, 1, 1},   {ItemFont::Cpi17, 2, 1},   {ItemFont::Cpi17, 7, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "font " << int(c.font) << ", length " << c.length);
        // Widths are checked at the 17 cpp default size. The expected values come from the table
        // rather than a formula: for example, seven Cpi10 characters take 11 columns.
        EXPECT_EQ(TextJob::rightAlignedWidth(c.length, c.font, FontSize::S17cpp), c.width);
        // Empty text is never printed, so a zero-length case has no item to inspect.
        if (c.length == 0)
            continue;
        TextJob job;
        job.open(formSettings());
        ASSERT_TRUE(job.printRight(20, 50, QString(c.length, QLatin1Char('9')), c.font));
        // A right-aligned item starts its width before the anchor: seven Cpi10 digits anchored at
        // 50 start at 50 - 11 = 39.
        EXPECT_EQ(job.document().pages[0].items[0].column, 50 - c.width);
    }
}

TEST(TextJob, WidthFactorsOfTheFonts)
{
    // Default's factor of 10000 goes with one column per character in the table above.
    EXPECT_EQ(TextJob::widthFactor(ItemFont::Default, FontSize::S17cpp), 10000);
    EXPECT_EQ(TextJob::widthFactor(ItemFont::Cpi10, FontSize::S17cpp), 17000);
    EXPECT_EQ(TextJob::widthFactor(ItemFont::Cpi17, FontSize::S17cpp), 9942);
    // With a 10-cpi default, an explicit 10 cpi is as wide as the default font.
    EXPECT_EQ(TextJob::rightAlignedWidth(7, ItemFont::Cpi10, FontSize::S10cpp), 7);
}

TEST(TextJob, RightAlignedItemsOfTheFreightForms)
{
    struct Case {
        int column;
        QString text;
        ItemFont font;
        int start;
        int pitch;
    };
    const Case cases[] = {
        {94, QStringLiteral("1234,50"), ItemFont::Default, 87, 17}, // ends at column 93
        {94, QStringLiteral("1234,50"), ItemFont::Cpi10, 83, 10},
        {76, QStringLiteral("12,50"), ItemFont::Cpi17, 72, 17},
        {3, QStringLiteral("1234,50"), ItemFont::Default, 1, 17}, // never before column 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.column));
        TextJob job;
        job.open(formSettings());
        ASSERT_TRUE(job.printRight(32, c.column, c.text, c.font));
        // Start columns are the anchor minus the width: 94 - 7 = 87 for Default, 94 - 11 = 83 for
        // Cpi10, and 76 - 4 = 72 for five Cpi17 characters. At anchor 3, 3 - 7 would fall before
        // the margin, so the start is raised to 1. The recorded pitch is 10 for Cpi10 and 17 for
        // the other two fonts.
        const TextItem expected{32, c.start, c.text, c.pitch, Align::Right};
        EXPECT_EQ(job.document().pages[0].items[0], expected);
    }
}

TEST(TextJob, ItemsOutOfRangeAreDroppedSilently)
{
    struct Case {
        int line;
        int column;
        bool accepted;
    };
    const Case cases[] = {
        {1, 1, true},     {0, 10, false},  {10, 0, false},    {-3, 10, false}, {10, 140, true},
        {10, 141, false}, {999, 10, true}, {1000, 10, false}, {37, 10, true}, // below the 36-line form
    };
    TextJob job;
    job.open(formSettings());
    int kept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ", column " << c.column);
        // print and printRight must agree at every position. Each accepted call adds its own item,
        // so an accepted case adds two.
        EXPECT_EQ(job.print(c.line, c.column, QStringLiteral("x")), c.accepted);
        EXPECT_EQ(job.printRight(c.line, c.column, QStringLiteral("x")), c.accepted);
        kept += c.accepted ? 2 : 0;
    }
    EXPECT_EQ(int(job.document().pages[0].items.size()), kept);

    TextJob wide;
    // On a 2000-column form the column limit is still 999, so the limit is the smaller of the form
    // width and 999.
    wide.open(formSettings(36, 2000));
    EXPECT_TRUE(wide.print(1, 999, QStringLiteral("x")));
    EXPECT_FALSE(wide.print(1, 1000, QStringLiteral("x")));
}

TEST(TextJob, EmptyTextPrintsNothing)
{
    TextJob job;
    job.open(formSettings());
    // Empty text returns false and adds no item, the same as an out-of-range position.
    EXPECT_FALSE(job.print(1, 1, QString()));
    EXPECT_FALSE(job.printRight(1, 10, QString()));
    EXPECT_TRUE(job.document().pages[0].items.empty());
}

TEST(TextJob, NewPageSendsFollowingItemsToTheNextPage)
{
    TextJob job;
    job.open(formSettings());
    job.print(5, 5, QStringLiteral("um"));
    // Each newPage appends a page and later items go to the last one, so the three pages hold one,
    // one and two items.
    job.newPage();
    job.print(1, 1, QStringLiteral("dois"));
    job.newPage();
    job.print(7, 7, QStringLiteral("três"));
    job.print(2, 2, QStringLiteral("quatro"));
    const TextDocument& document = job.document();
    ASSERT_EQ(document.pages.size(), 3u);
    EXPECT_EQ(document.pages[0].items.size(), 1u);
    EXPECT_EQ(document.pages[1].items[0].text, QStringLiteral("dois"));
    ASSERT_EQ(document.pages[2].items.size(), 2u);
    EXPECT_EQ(document.pages[2].items[1].text, QStringLiteral("quatro"));
}

TEST(TextJob, OpeningStartsAnEmptyJobWithTheSettingsOfThatMoment)
{
    TextPrintSettings settings = formSettings(36);
    TextJob job;
    job.open(settings);
    job.print(1, 1, QStringLiteral("antigo"));
    job.newPage();
    // The second open takes the settings as they stand and discards both earlier pages, leaving a
    // single empty page.
    settings.lines = 48;
    job.open(settings);
    EXPECT_EQ(job.document().pages.size(), 1u);
    EXPECT_TRUE(job.document().pages[0].items.empty());
    EXPECT_EQ(job.document().settings.lines, 48);
}

TEST(TextJob, UseBeforeOpenIsAnError)
{
    TextJob job;
    // A job that is not yet open, or already closed, throws TextPrintError from newPage, print and
    // printRight.
    EXPECT_THROW(job.newPage(), TextPrintError);
    EXPECT_THROW(job.print(1, 1, QStringLiteral("x")), TextPrintError);
    job.open(formSettings());
    job.close();
    EXPECT_THROW(job.printRight(1, 10, QStringLiteral("x")), TextPrintError);
}

TEST(TextDocument, FindGoesForwardAndWrapsRound)
{
    TextJob job;
    job.open(formSettings());
    job.print(1, 1, QStringLiteral("Frete A"));
    job.print(2, 1, QStringLiteral("outro"));
    job.newPage();
    job.print(1, 1, QStringLiteral("FRETE B"));
    const TextDocument& document = job.document();
    // Positions are {page, item}, and item -1 starts the search before a page's first item.
    // Matching ignores case, and the search begins after the given position: from {0, 0} it goes
    // on to page 1, and from {1, 0} it wraps back to page 0.
    EXPECT_EQ(document.find(QStringLiteral("frete"), {0, -1}), (TextPosition{0, 0}));
    EXPECT_EQ(document.find(QStringLiteral("frete"), {0, 0}), (TextPosition{1, 0}));
    EXPECT_EQ(document.find(QStringLiteral("frete"), {1, 0}), (TextPosition{0, 0}));
    // The item at the start position is itself checked last, once the search has wrapped round the
    // whole document.
    EXPECT_EQ(document.find(QStringLiteral("outro"), {0, 1}), (TextPosition{0, 1}));
    // A TextPosition tests false when nothing is found, as for absent or empty text.
    EXPECT_FALSE(document.find(QStringLiteral("nada"), {0, -1}));
    EXPECT_FALSE(document.find(QString(), {0, -1}));
}
