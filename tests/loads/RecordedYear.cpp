// The full year of loads at scale 1 against the result recorded before the consultation's statement was tuned for
// speed (data/consulta-ano-escala1.csv, written by `kobri consulta` on the same seed).
#include "RecordedYear.h"

#include "KobriProcess.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

/// Splits one CSV line as the command writes it: fields quoted when they hold a comma or a quote.
QStringList csvFields(const QString& line)
{
    // Splits on commas outside quotes. A quote toggles quoting and is dropped, and a doubled quote
    // inside a quoted field adds one quote: a,"b,""c""",d gives a, b,"c" and d. An empty line
    // gives one empty field, and a trailing comma gives a trailing empty field.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            field += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    return fields << field;
}

bool sameToTheCent(const QString& expected, const QString& actual)
{
    bool expectedIsNumber = false, actualIsNumber = false;
    const double a = expected.toDouble(&expectedIsNumber);
    const double b = actual.toDouble(&actualIsNumber);
    if (expectedIsNumber && actualIsNumber)
        return std::abs(a - b) < 0.005;
    return expected == actual;
}

} // namespace

QString consultTheYear(const QString& db, const QProcessEnvironment& environment)
{
    const KobriRun r =
        runKobri({"consulta", "--db", db, "--empresa", "0", "--de", "16/12/2025", "--ate", "15/12/2026"}, environment);
    // EXPECT rather than ASSERT, so a failed run still returns its output and the comparison that
    // follows also reports.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out;
}

void expectTheSameLoads(const QString& expectedCsv, const QString& actualCsv)
{
    // Empty lines are skipped, so a trailing newline on either side does not change the count.
    const QStringList expected = expectedCsv.split(u'\n', Qt::SkipEmptyParts);
    const QStringList actual = actualCsv.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(actual.size(), expected.size()) << "one header line and one line per load";
    // The header must match exactly before any row is compared; its fields then name the column of
    // each difference.
    ASSERT_EQ(actual.first(), expected.first());
    const QStringList header = csvFields(expected.first());
    int differences = 0;
    // Takes no new line once ten differences are counted, but the line that reaches ten still
    // reports all its columns. Column 0 names the load in each report.
    for (qsizetype line = 1; line < expected.size() && differences < 10; ++line) {
        const QStringList want = csvFields(expected[line]);
        const QStringList got = csvFields(actual[line]);
        ASSERT_EQ(got.size(), want.size()) << "line " << line;
        for (qsizetype c = 0; c < want.size(); ++c) {
            if (!sameToTheCent(want[c], got[c])) {
                ++differences;
                ADD_FAILURE() << "load " << want[0].toStdString() << ", " << header[c].toStdString() << ": expected "
                              << want[c].toStdString() << ", got " << got[c].toStdString();
            }
        }
    }
}

void expectTheRecordedYear(const QString& db, const QProcessEnvironment& environment)
{
    // The recorded file is looked up under KOBRI_SOURCE_DIR; if it cannot be opened, the test
    // stops and reports its path.
    QFile expectedFile(qEnvironmentVariable("KOBRI_SOURCE_DIR") + "/tests/loads/data/consulta-ano-escala1.csv");
    ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly)) << expectedFile.fileName().toStdString();
    expectTheSameLoads(QString::fromUtf8(expectedFile.readAll()), consultTheYear(db, environment));
}
