// kobri imprime-ctrc through the built binary, its outputs read back with Qt's JSON reader and as plain text.
#include "FreightFixture.h"
#include "KobriProcess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The bill numbers are passed as one comma-separated list. The period is March 2024, the company
// is 1, and the output path is the last argument.
QStringList printArgs(const FreightFixture& fixture, const QString& layout, const QString& ctrc, const QString& saida)
{
    return {"imprime-ctrc", "--db",       fixture.path(), "--layout",   layout,   "--empresa", "1",
            "--de",         "01/03/2024", "--ate",        "31/03/2024", "--ctrc", ctrc,        "--saida",
            saida,          "--usuario",  "kobri"};
}

// Bills 1234 and 77 are issued in the default month, but bill 99 is issued on 2 April 2024,
// outside the period the arguments ask for.
class ImprimeCtrcCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.addBill(1234);
        fixture.addBill(77, {{"QUEMPAGA", 1}, {"VALOR_TOTAL", 10}});
        fixture.addBill(99, {{"DATA_EMISSAO", "2024-04-02 00:00:00"}});
    }
    // Output files sit next to the fixture database, and their extension is the output kind the
    // command is asked for.
    QString output(const QString& name) const { return fixture.path() + QStringLiteral(".") + name; }

    FreightFixture fixture;
};

} // namespace

TEST_F(ImprimeCtrcCommand, WritesTheJsonDumpOfTheSelectedBills)
{
    const QString json = output("json");
    const KobriRun run = runKobri(printArgs(fixture, "dastrine", "77,1234", json));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray pages = QJsonDocument::fromJson(file.readAll()).object().value("pages").toArray();
    // One page per bill, in the order the numbers were given: 77 first, then 1234.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(FreightFixture::itemsAt(pages, 0, 3, 120).at(0).text, "000077");
    EXPECT_EQ(FreightFixture::itemsAt(pages, 0, 17, 30).at(0).text, "X");
    EXPECT_EQ(FreightFixture::itemsAt(pages, 1, 3, 120).at(0).text, "001234");
    // Bill 1234 keeps the default total of 1234.5, which is printed with a decimal comma and two
    // places.
    EXPECT_EQ(FreightFixture::itemsAt(pages, 1, 20, 87).at(0).text, "1234,50");
}

TEST_F(ImprimeCtrcCommand, WritesTheTextDumpAtTheFormsColumns)
{
    const QString txt = output("txt");
    const KobriRun run = runKobri(printArgs(fixture, "quorvel", "1234", txt));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Pages in the text dump are separated by form feeds, and lines by newlines.
    const QStringList pages = QString::fromUtf8(file.readAll()).split(QLatin1Char('\f'));
    const QStringList lines = pages.at(0).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 40);
    // The default issue date, 5 March 2024, is printed as day, month and year in separate columns.
    EXPECT_EQ(lines[7].mid(82, 2), "05");
    EXPECT_EQ(lines[7].mid(89, 2), "03");
    EXPECT_EQ(lines[7].mid(96, 4), "2024");
    EXPECT_EQ(lines[31].mid(82, 7), "1234,50");
    EXPECT_EQ(lines[37].mid(77, 7), "ABC1D23");
}

TEST_F(ImprimeCtrcCommand, UnknownBillNumbersPrintNothing)
{
    const QString json = output("json");
    // Bill 555 does not exist and bill 99 is outside the period. Both are named in the error, and
    // no file is written even though 1234 is valid.
    const KobriRun run = runKobri(printArgs(fixture, "dastrine", "1234,555,99", json));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("555, 99")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(json));
}

TEST_F(ImprimeCtrcCommand, RefusesAnUnknownLayoutOrOutputKind)
{
    // The unknown layout "outro" fails the command, and so does the "doc" output kind, which
    // creates no file.
    EXPECT_NE(runKobri(printArgs(fixture, "outro", "1234", output("json"))).exitCode, 0);
    EXPECT_NE(runKobri(printArgs(fixture, "dastrine", "1234", output("doc"))).exitCode, 0);
    EXPECT_FALSE(QFile::exists(output("doc")));
}
