/*
 * Tests DumpWriter's two renderings of a TextJob document: plain text with one character per
 * column and a form feed between pages, and JSON listing each item with its line, column, text,
 * pitch and alignment. The shared two-page job mixes left and right alignment and two pitches.
 */
#include "textprint/DumpWriter.h"
#include "textprint/TextJob.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace kobri::textprint;

namespace
{

TextJob twoPageJob()
{
    TextPrintSettings settings;
    settings.lines = 3;
    settings.columns = 20;
    TextJob job;
    job.open(settings);
    job.print(1, 3, QStringLiteral("Olá"));
    job.print(2, 1, QStringLiteral("AB"));
    // Right-aligned at column 10, the five characters start at 10 − 5 = 5, as the JSON expects.
    job.printRight(2, 10, QStringLiteral("12,50"));
    job.newPage();
    job.print(5, 2, QStringLiteral("x"), ItemFont::Cpi10); // below the 3-line form
    return job;
}

} // namespace

TEST(DumpWriter, TextHasOneCharacterPerColumnAndFormFeedsBetweenPages)
{
    const QByteArray expected = QStringLiteral("  Olá\nAB  12,50\n\n"
                                               "\f"
                                               "\n\n\n\n x\n")
                                    .toUtf8();
    EXPECT_EQ(DumpWriter::text(twoPageJob().document()), expected);
}

TEST(DumpWriter, TextOfOverlappingItemsKeepsTheLaterOne)
{
    TextPrintSettings settings;
    settings.lines = 1;
    TextJob job;
    job.open(settings);
    job.print(1, 1, QStringLiteral("ABCDEF"));
    job.print(1, 3, QStringLiteral("xy"));
    // "xy" at column 3 replaces C and D and leaves the rest of the earlier item.
    EXPECT_EQ(DumpWriter::text(job.document()), QByteArray("ABxyEF\n"));
}

TEST(DumpWriter, JsonListsTheItemsInJobOrder)
{
    // Pitch 17 is the default and 10 comes from Cpi10; align is L or R.
    const QByteArray expected =
        QStringLiteral(R"({"pages":[{"items":[)"
                       R"({"line":1,"column":3,"text":"Olá","pitch":17,"align":"L"},)"
                       R"({"line":2,"column":1,"text":"AB","pitch":17,"align":"L"},)"
                       R"({"line":2,"column":5,"text":"12,50","pitch":17,"align":"R"}]},)"
                       R"({"items":[{"line":5,"column":2,"text":"x","pitch":10,"align":"L"}]}]})")
            .toUtf8();
    EXPECT_EQ(DumpWriter::json(twoPageJob().document()), expected);
}

TEST(DumpWriter, JsonEscapesTextThatAReaderGetsBack)
{
    // A quote, a backslash, a tab, a control character and a non-ASCII letter must all survive a
    // JSON parse.
    const QString awkward = QStringLiteral("aspas \" barra \\ tab\t fim\x01 ç");
    TextJob job;
    job.open(TextPrintSettings{});
    job.print(1, 1, awkward);
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(DumpWriter::json(job.document()), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject item = parsed[QStringLiteral("pages")][0][QStringLiteral("items")][0].toObject();
    EXPECT_EQ(item[QStringLiteral("text")].toString(), awkward);
}

TEST(DumpWriter, EmptyJobHasOneEmptyPage)
{
    TextJob job;
    TextPrintSettings settings;
    settings.lines = 2;
    job.open(settings);
    // Even an empty job has one page, and its text is one newline per form line.
    EXPECT_EQ(DumpWriter::json(job.document()), QByteArray(R"({"pages":[{"items":[]}]})"));
    EXPECT_EQ(DumpWriter::text(job.document()), QByteArray("\n\n"));
}
