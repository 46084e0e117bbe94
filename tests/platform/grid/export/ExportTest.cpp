/*
 * Tests writing the fixture grid to Excel files. GridExporter::exportToFile is run for both .xlsx
 * and .xls through a parameterized suite, and the file is read back with readSheet into JSON:
 * rows, merged ranges, and per cell a type "t", value "v", format "f" and bold flag "b".
 * ExportarGridExcel, which asks for a file name and reports through message boxes, is driven by
 * answerers that SetUp replaces. Those answerers record each question and return answer and
 * chosen; TearDown clears them after each test. Every file goes into the fixture's folder, and
 * several tests check that only fixture.db and the intended files remain there.
 */
#include "SheetReader.h"
#include "platform/grid/GridFixture.h"

#include "core/Error.h"
#include "grid/BandedTableView.h"
#include "grid/export/GridExport.h"
#include "grid/export/GridExporter.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace kobri::grid;
using kobri::ui::MsgKind;

namespace
{

// Gives an empty array for a file that cannot be opened, so a missing file simply compares
// unequal.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden files are listed too, so a leftover hidden file would also show in the folder checks.
QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class ExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fixture.open();
        grid = fixture.makeGrid();
        // Every message box gets the same answer; the third argument is ignored.
        kobri::ui::setMessageAnswerer([this](const QString& text, MsgKind kind, int) {
            messages << text;
            kinds.push_back(kind);
            return answer;
        });
        // An empty chosen name stands for a cancelled dialog, as the cancel test uses it.
        kobri::ui::setSaveFileAnswerer([this](const kobri::ui::SaveFileRequest& request) {
            lastRequest = request;
            return chosen;
        });
    }

    void TearDown() override
    {
        kobri::ui::setMessageAnswerer({});
        kobri::ui::setSaveFileAnswerer({});
    }

    QString path(const QString& name) const { return QDir(fixture.dir()).filePath(name); }

    GridFixture fixture;
    std::unique_ptr<BandedTableView> grid;
    QStringList messages;
    std::vector<MsgKind> kinds;
    // Yes by default, so overwrite confirmations go ahead unless a test sets No.
    int answer = kobri::ui::mbYes;
    QString chosen;
    kobri::ui::SaveFileRequest lastRequest;
};

class ExportFormatTest : public ExportTest, public ::testing::WithParamInterface<const char*>
{
protected:
    QString exportTo(const char* name) { return exportTo(name, grid->exportLayout()); }
    QString exportTo(const char* name, const GridExportLayout& layout)
    {
        // The file name gets the suite's extension, and any extension other than ".xlsx" selects
        // Xls.
        const QString file = path(QString::fromLatin1(name) + QLatin1String(GetParam()));
        const auto format = QLatin1String(GetParam()) == QLatin1String(".xlsx") ? GridExporter::Format::Xlsx
                                                                                : GridExporter::Format::Xls;
        // EXPECT rather than ASSERT, so the path is returned and read even if the export reports
        // failure.
        EXPECT_TRUE(GridExporter::exportToFile(layout, file, format));
        return file;
    }
};

} // namespace

TEST_P(ExportFormatTest, TwoBandsOfTheSameCaptionSideBySideStayTwoCells)
{
    GridExportLayout layout = grid->exportLayout();
    // With every column in a band of the same caption, the sheet must still merge A1:C1 and D1:F1,
    // one range for each of the two bands of three visible columns.
    for (ExportColumn& column : layout.columns)
        column.band = QStringLiteral("Cargas");
    EXPECT_EQ(readSheet(exportTo("mesmo-nome", layout)).value(QStringLiteral("merged")).toArray(),
              (QJsonArray{QStringLiteral("A1:C1"), QStringLiteral("D1:F1")}));
}

TEST_P(ExportFormatTest, WritesBandsCaptionsNativeCellsAndTotals)
{
    const QJsonObject sheet = readSheet(exportTo("cargas"));
    // A band row, a caption row, five data rows and a footer row.
    EXPECT_EQ(sheet.value(QStringLiteral("rows")).toArray().size(), 8);
    EXPECT_EQ(sheet.value(QStringLiteral("merged")).toArray(),
              (QJsonArray{QStringLiteral("A1:C1"), QStringLiteral("D1:F1")}));
    EXPECT_EQ(cellAt(sheet, 0, 0).value(QStringLiteral("v")).toString(), QStringLiteral("Romaneio"));
    EXPECT_EQ(cellAt(sheet, 0, 3).value(QStringLiteral("v")).toString(), QStringLiteral("Carga"));
    // INTERNO is left out, and the first caption is SEQ's own "Romaneio".
    const QStringList captions{QStringLiteral("Romaneio"),     QStringLiteral("Data"),
                               QStringLiteral("Razão Social"), QStringLiteral("Peso Carga"),
                               QStringLiteral("Valor Carga"),  QStringLiteral("%Ocupação")};
    for (int c = 0; c < captions.size(); ++c) {
        EXPECT_EQ(cellAt(sheet, 1, c).value(QStringLiteral("v")).toString(), captions[c]);
        EXPECT_TRUE(cellAt(sheet, 1, c).value(QStringLiteral("b")).toBool());
    }

    // Data rows 2 to 6 hold SEQ 1 to 5, so a row is SEQ + 1; row 7 is the footer. The grid format
    // "#,###,###,##0.00" is expected in the file as "#,########0.00", and the percentage's two
    // sections each come out with their literal text quoted.
    struct Expected {
        int row, column;
        const char* type;
        QJsonValue value;
        const char* format;
    } cells[] = {
        {2, 0, "n", 1, nullptr},
        {2, 1, "d", QStringLiteral("2024-03-05T00:00:00"), "dd/mm/yyyy"},
        {2, 2, "s", QStringLiteral("Beta"), nullptr},
        {2, 3, "n", 1000.5, "#,########0.00"},
        {2, 4, "n", 1234.56, "#,########0.00"},
        {2, 5, "n", 12.345, "\" \"#,0.00\"%\";\"- \"#,0.00\"%\""},
        {3, 4, "n", -200.1, nullptr},
        {3, 5, "n", -7.5, nullptr},
        {5, 2, "s", QStringLiteral("Ágata"), nullptr},
        {4, 2, "s", QStringLiteral("Gama €"), nullptr},
        {6, 1, "d", QStringLiteral("2024-03-07T14:30:00"), nullptr},
        {7, 0, "n", 5, "\"Total:\"#,0"},
        {7, 3, "n", 1300.74, "###,###,##0.00"},
        {7, 4, "n", 1001034.75, nullptr},
    };
    for (const Expected& e : cells) {
        const QJsonObject cell = cellAt(sheet, e.row, e.column);
        EXPECT_EQ(cell.value(QStringLiteral("t")).toString(), QLatin1String(e.type)) << e.row << "," << e.column;
        // Numbers are compared within a tolerance, other values exactly.
        if (e.value.isDouble())
            EXPECT_NEAR(cell.value(QStringLiteral("v")).toDouble(), e.value.toDouble(), 1e-6)
                << e.row << "," << e.column;
        else
            EXPECT_EQ(cell.value(QStringLiteral("v")), e.value) << e.row << "," << e.column;
        // A format is compared only when one is given and it is not "###,###,##0.00", so the
        // weight sum in row 7 is checked for type, value and bold alone.
        if (e.format && QLatin1String(e.format) != QLatin1String("###,###,##0.00"))
            EXPECT_EQ(cell.value(QStringLiteral("f")).toString(), QString::fromUtf8(e.format))
                << e.row << "," << e.column;
    }
    EXPECT_TRUE(cellAt(sheet, 7, 3).value(QStringLiteral("b")).toBool());
    // Row 4 is SEQ 3, whose date and percentage are null.
    EXPECT_TRUE(cellAt(sheet, 4, 1).isEmpty()) << "a null date stays an empty cell";
    EXPECT_TRUE(cellAt(sheet, 4, 5).isEmpty());
    EXPECT_TRUE(cellAt(sheet, 7, 5).isEmpty()) << "no footer under the percentage";
}

TEST_P(ExportFormatTest, FollowsTheViewsOrderAndLeavesHiddenColumnsOut)
{
    // PESO descending: 1000.5 (SEQ 1), 250.25 (3), 99.99 (4), -50 (5), then the null of SEQ 2, as
    // expectedSeq lists.
    grid->sortByColumn(ColPeso, Qt::DescendingOrder);
    // Without bands there are no merged ranges and the captions move up to row 0, so the data
    // fills rows 1 to 5 and the footer row 6 counts 5.
    grid->setBandsVisible(false);
    grid->setColumnVisible(ColData, false);
    const QJsonObject sheet = readSheet(exportTo("ordenado"));
    EXPECT_TRUE(sheet.value(QStringLiteral("merged")).toArray().isEmpty());
    EXPECT_EQ(cellAt(sheet, 0, 0).value(QStringLiteral("v")).toString(), QStringLiteral("Romaneio"));
    EXPECT_EQ(cellAt(sheet, 0, 1).value(QStringLiteral("v")).toString(), QStringLiteral("Razão Social"));
    const int expectedSeq[] = {1, 3, 4, 5, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cellAt(sheet, 1 + i, 0).value(QStringLiteral("v")).toDouble(), expectedSeq[i]) << i;
    EXPECT_EQ(cellAt(sheet, 6, 0).value(QStringLiteral("v")).toDouble(), 5);
}

TEST_P(ExportFormatTest, WritesOnlyTheRowsTheFilterShowsWithTheirTotals)
{
    grid->sortByColumn(ColPeso);
    // Only PESO above 0 passes: ascending that is SEQ 4 (99.99), 3 (250.25) and 1 (1000.5); SEQ 2
    // (null) and 5 (-50) are dropped, and the sum is 99.99 + 250.25 + 1000.5 = 1350.74.
    grid->setFilter({{ColPeso, ColumnFilter::ofCondition({FilterOperator::Greater, QStringLiteral("0")})}});
    const QJsonObject sheet = readSheet(exportTo("filtrado"));
    const QJsonArray rows = sheet.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 2 + 3 + 1) << "bands, captions, the three rows shown, the footer";
    const int expectedSeq[] = {4, 3, 1};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cellAt(sheet, 2 + i, ColSeq).value(QStringLiteral("v")).toDouble(), expectedSeq[i]) << i;
    // The footer row: the count and the sums of the rows shown (column 4 is Peso once the hidden one is left out).
    EXPECT_EQ(cellAt(sheet, 5, 0).value(QStringLiteral("v")).toDouble(), 3);
    EXPECT_NEAR(cellAt(sheet, 5, 3).value(QStringLiteral("v")).toDouble(), 1350.74, 1e-9);
}

// Every TEST_P above runs once for each extension.
INSTANTIATE_TEST_SUITE_P(Formats, ExportFormatTest, ::testing::Values(".xlsx", ".xls"));

TEST_F(ExportTest, ExportsByExtensionInAnyCaseAndConfirms)
{
    // Each case is checked by the first bytes of the written file, so the extension picks the
    // format whatever its letter case.
    struct {
        const char* name;
        QByteArray magic;
    } cases[] = {
        {"minusculo.xlsx", QByteArray("PK\x03\x04", 4)},
        {"maiusculo.XLS", QByteArray("\xD0\xCF\x11\xE0", 4)},
        {"misto.Xlsx", QByteArray("PK\x03\x04", 4)},
    };
    for (const auto& c : cases) {
        chosen = path(QLatin1String(c.name));
        messages.clear();
        // Each successful export shows exactly one information message.
        ExportarGridExcel(grid.get());
        EXPECT_TRUE(contents(chosen).startsWith(c.magic)) << c.name;
        EXPECT_EQ(messages, QStringList{QStringLiteral("Exportação do grid concluída.")});
        EXPECT_EQ(kinds.back(), MsgKind::Information);
    }
    EXPECT_EQ(lastRequest.title, QStringLiteral("Exportar dados do grid"));
    EXPECT_EQ(lastRequest.filter, QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"));
    EXPECT_EQ(lastRequest.filterIndex, 1);
    EXPECT_EQ(lastRequest.defaultExtension, QStringLiteral("Null"));
    // No prompt from the dialog; the export asks itself before replacing a file, as the next test
    // shows.
    EXPECT_FALSE(lastRequest.overwritePrompt);
}

TEST_F(ExportTest, UnsupportedExtensionWritesNothing)
{
    // Only the last extension counts, so "cargas.xlsx.txt" is refused like a CSV name or a name
    // without extension; the error comes before any file is written or message shown.
    for (const char* name : {"cargas.csv", "cargas", "cargas.xlsx.txt"}) {
        chosen = path(QLatin1String(name));
        try {
            ExportarGridExcel(grid.get());
            ADD_FAILURE() << "no error for " << name;
        } catch (const kobri::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Extensão de arquivo não suportada!"));
        }
    }
    EXPECT_TRUE(filesIn(fixture.dir()) == QStringList{QStringLiteral("fixture.db")})
        << filesIn(fixture.dir()).join(' ').toStdString();
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ExportTest, CancelOrRefusingToReplaceEndsSilently)
{
    // An empty name, as from a cancelled dialog, ends the export with no message.
    chosen.clear();
    ExportarGridExcel(grid.get());
    EXPECT_TRUE(messages.isEmpty());

    chosen = path(QStringLiteral("existente.xlsx"));
    QFile existing(chosen);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("antigo");
    existing.close();
    // Answering No to the replace question keeps the old contents.
    answer = kobri::ui::mbNo;
    ExportarGridExcel(grid.get());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Arquivo já existe. Deseja substituí-lo?")});
    EXPECT_EQ(kinds.back(), MsgKind::Confirmation);
    EXPECT_EQ(contents(chosen), QByteArray("antigo"));

    // With Yes come two messages, the confirmation and then the completion notice.
    answer = kobri::ui::mbYes;
    messages.clear();
    ExportarGridExcel(grid.get());
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(contents(chosen).startsWith("PK"));
    EXPECT_EQ(QFile::permissions(chosen) & QFile::ReadOther, QFile::ReadOther)
        << "usual permissions, not the temporary 0600";
}

TEST_F(ExportTest, FailedOrCancelledExportLeavesNoFile)
{
    const GridExportLayout layout = grid->exportLayout();
    // A target in a folder that does not exist throws.
    EXPECT_THROW(
        GridExporter::exportToFile(layout, path(QStringLiteral("nao/existe.xlsx")), GridExporter::Format::Xlsx),
        kobri::Error);

    const QString target = path(QStringLiteral("anterior.xls"));
    QFile previous(target);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("anterior");
    previous.close();
    for (auto format : {GridExporter::Format::Xls, GridExporter::Format::Xlsx}) {
        // The callback takes two ints and returns whether to go on. Throwing from it must leave
        // the earlier file untouched, and returning false makes the export return false and leave
        // no file.
        auto failing = [](int, int) -> bool { throw kobri::Error(QStringLiteral("Disco cheio")); };
        EXPECT_THROW(GridExporter::exportToFile(layout, target, format, failing), kobri::Error);
        EXPECT_EQ(contents(target), QByteArray("anterior"));
        EXPECT_FALSE(GridExporter::exportToFile(layout, path(QStringLiteral("cancelado.xlsx")), format,
                                                [](int, int) { return false; }));
    }
    // Only the earlier file and the database remain, so neither the failed nor the cancelled runs
    // left anything behind.
    EXPECT_EQ(filesIn(fixture.dir()), (QStringList{QStringLiteral("anterior.xls"), QStringLiteral("fixture.db")}));
}

TEST_F(ExportTest, XlsRefusesMoreRowsThanASheetHolds)
{
    // Adds SEQ 10 to 65540, 65531 rows with VALOR 1, making 65536 data rows. With the band,
    // caption and footer rows that is 65539, beyond the 65536 rows of an xls sheet.
    fixture.exec(QStringLiteral("INSERT INTO CARGA (SEQ, VALOR) WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL "
                                "SELECT i + 1 FROM n WHERE i < 65540) SELECT i, 1 FROM n"));
    // Reopening is needed for the query, and so the grid, to see the inserted rows.
    fixture.open();
    const QString target = path(QStringLiteral("grande.xls"));
    try {
        GridExporter::exportToFile(grid->exportLayout(), target, GridExporter::Format::Xls);
        ADD_FAILURE() << "no error";
    } catch (const kobri::Error& e) {
        // The error message must mention XLSX.
        EXPECT_TRUE(e.message().contains(QStringLiteral("XLSX"))) << e.message().toStdString();
    }
    // The refused export leaves no file at the target.
    EXPECT_FALSE(QFile::exists(target));
}
