// `kobri consulta --formato xlsx|xls` writes the spreadsheet that the screen's export button writes for the same
// filter: both files are read back by independent readers and compared cell by cell.
#include "KobriProcess.h"
#include "SheetReader.h"
#include "TF_ConsultaCargasExpedidasFixture.h"
#include "WriteFailure.h"
#include "db/DateTime.h"
#include "forms/NumEdit.h"
#include "loads/TF_ConsultaCargasExpedidas.h"
#include "ui/controls/DateEdit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QToolButton>

namespace
{

// Turns a calendar date into the OLE date number that the screen's date edits take, so the period
// can be typed as year, month and day.
double ole(int y, int m, int d)
{
    return kobri::db::toOleDate(QDate(y, m, d));
}

// A lone scalar is wrapped in a one-element array, since a QJsonDocument only holds arrays or
// objects; the compact text gives gtest a printable value to show on a mismatch.
std::string text(const QJsonValue& value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

// The sheet name, merged ranges and column widths are compared whole, then the rows cell by cell.
// A different row count stops the comparison. A different cell count in one row is reported, but
// the cells both rows share are still compared, so one extra column doesn't hide every other
// difference.
void expectSameCells(const QJsonObject& expected, const QJsonObject& actual)
{
    for (const char* key : {"sheet", "merged", "widths"})
        EXPECT_EQ(text(actual.value(key)), text(expected.value(key))) << key;
    const QJsonArray expectedRows = expected.value("rows").toArray();
    const QJsonArray actualRows = actual.value("rows").toArray();
    ASSERT_EQ(actualRows.size(), expectedRows.size());
    for (qsizetype r = 0; r < expectedRows.size(); ++r) {
        const QJsonArray expectedCells = expectedRows.at(r).toArray();
        const QJsonArray actualCells = actualRows.at(r).toArray();
        EXPECT_EQ(actualCells.size(), expectedCells.size()) << "row " << r;
        for (qsizetype c = 0; c < std::min(expectedCells.size(), actualCells.size()); ++c)
            EXPECT_EQ(text(actualCells.at(c)), text(expectedCells.at(c))) << "row " << r << ", column " << c;
    }
}

/// Loads of March 2026 in company 1 with amounts in cents, own and third-party transport, two carriers, freight
/// bills and an order of another client; one load of company 2.
class ConsultaExport : public ConsultaScreenTest
{
protected:
    ConsultaExport()
    {
        // Load 1 has its own freight value, an invoice and freight bill 501 of 300.25 that covers
        // only this load.
        addLoad(1, 500.5, {{"VALOR_FRETE", 1234.56}});
        db.addInvoice(1, 10, 1, {{"VALOR_TOTAL", 10000.1}});
        db.addFreightBill(501, 300.25, {1});
        // Load 2 is the only one with carrier 2, so the carrier 2 cases list just this load.
        addLoad(2, 812.25,
                {{"DATA", "2026-03-05 17:00:00"}, {"SEQUENCIAL_TRANSPORTADORA", 2}, {"TIPO_TRANSPORTE", "PR"}});
        // Load 3 comes later in March with its own freight value and order 31 of client 101, which
        // has one item of 3 × 19.9.
        addLoad(3, 120, {{"DATA", "2026-03-20 06:00:00"}, {"VALOR_FRETE", 999.99}});
        db.addOrder(31, 3, {{"CODIGO_CLIENTE", 101}, {"DATA_ENTREGA", "2026-03-22 00:00:00"}});
        db.addItem(310, 31, {{"QUANTIDADE", 3}, {"PRECO_UNITARIO", 19.9}});
        // The command asks for company 1, so this load of company 2 must be left out of both
        // files.
        addLoad(4, 100, {{"CODIGO_EMPRESA", 2}});
    }

    /// Searches on a shown screen with the period of March and the carrier, and exports with the save dialog
    /// answered with @p path.
    void exportFromScreen(const QString& path, double carrier)
    {
        TF_ConsultaCargasExpedidas* screen = showScreen();
        screen->EdtDataInicial->setValue(ole(2026, 3, 1));
        screen->EdtDataFinal->setValue(ole(2026, 3, 31));
        screen->Edt_Transportadora->setValue(carrier);
        // The handler is called directly so the grid holds the search result before the export
        // reads it.
        screen->B_LocalizaClick(screen->B_Localiza);
        // The save dialog is answered with the given path; the answerer is cleared afterwards so
        // no later dialog of the test picks up this path.
        kobri::ui::setSaveFileAnswerer([path](const kobri::ui::SaveFileRequest&) { return path; });
        screen->SpB_Excel->click();
        kobri::ui::setSaveFileAnswerer({});
        // The fixture records every message box; the export's last message must be its completion
        // notice.
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().text, "Exportação do grid concluída.");
    }

    QTemporaryDir dir;
};

TEST_F(ConsultaExport, CommandWritesTheSpreadsheetOfTheScreensExport)
{
    struct Case {
        const char* format;
        int carrier;
        int loads;
    };
    // Carrier 0 gives all three March loads of company 1 (1, 2 and 3); carrier 2 gives only load
    // 2. Each count is tried in both formats.
    const Case cases[] = {{"xlsx", 0, 3}, {"xls", 0, 3}, {"xlsx", 2, 1}, {"xls", 2, 1}};
    for (const Case& c : cases) {
        // For example "transportadora2.xls"; the "tela-" and "kobri-" prefixes keep the screen's
        // file and the command's file apart in one directory.
        const QString name = QStringLiteral("transportadora%1.%2").arg(c.carrier).arg(c.format);
        SCOPED_TRACE(name.toStdString());
        const QString fromScreen = dir.filePath(QStringLiteral("tela-") + name);
        const QString fromCommand = dir.filePath(QStringLiteral("kobri-") + name);
        exportFromScreen(fromScreen, c.carrier);
        const KobriRun run =
            runKobri({"consulta", "--db", db.path(), "--empresa", "1", "--de", "01/03/2026", "--ate", "31/03/2026",
                      "--transportadora", QString::number(c.carrier), "--formato", c.format, "--saida", fromCommand});
        // The command's error output is printed when it fails, since the file comparison would
        // give no reason.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

        const QJsonObject screenSheet = readSheet(fromScreen);
        // Bands, captions, one row per load and the footer.
        ASSERT_EQ(screenSheet.value("rows").toArray().size(), 2 + c.loads + 1);
        expectSameCells(screenSheet, readSheet(fromCommand));
    }
}

TEST_F(ConsultaExport, AnExportThatCannotBeWrittenShowsTheErrorAndLeavesTheEarlierFile)
{
    struct Case {
        const char* file;
        bool device; ///< onto a copy of /dev/full, else under a file size limit
    };
    // Each format is written once under a file size limit and once onto a full device, each over
    // an existing file.
    const Case cases[] = {{"limite.xlsx", false}, {"limite.xls", false}, {"cheio.xlsx", true}, {"cheio.xls", true}};
    TF_ConsultaCargasExpedidas* screen = showScreen();
    screen->EdtDataInicial->setValue(ole(2026, 3, 1));
    screen->EdtDataFinal->setValue(ole(2026, 3, 31));
    screen->B_LocalizaClick(screen->B_Localiza);
    // The overwrite question is answered Yes so the write is attempted; every other message is
    // acknowledged with OK and recorded.
    kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind kind, int) {
        messages.push_back({text, kind});
        return int(kind == kobri::ui::MsgKind::Confirmation ? kobri::ui::mbYes : kobri::ui::mbOK);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        // The target is created holding "planilha anterior". make() returns an error text, which
        // is empty when the setup worked.
        const writefailure::FailingTarget target{path, c.device, "planilha anterior"};
        const QString failure = target.make();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        messages.clear();
        kobri::ui::setSaveFileAnswerer([path](const kobri::ui::SaveFileRequest&) { return path; });
        {
            // The 2048-byte limit lasts only for the click, so the later assertions and the next
            // case are not constrained.
            const writefailure::FileSizeLimit limit(2048);
            screen->SpB_Excel->click();
        }
        kobri::ui::setSaveFileAnswerer({});

        // Exactly two messages are expected: the overwrite question, then the error naming the
        // path, with no completion notice.
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].text, "Arquivo já existe. Deseja substituí-lo?");
        EXPECT_EQ(messages[1].kind, kobri::ui::MsgKind::Error);
        EXPECT_TRUE(messages[1].text.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(path)))
            << messages[1].text.toStdString();
        // The earlier content must survive the failed write.
        EXPECT_TRUE(target.unchanged());
    }
    // Only the four targets may remain in the directory, so a failed export leaves no side files
    // behind.
    EXPECT_EQ(writefailure::entriesOf(dir.path()),
              (QStringList{"cheio.xls", "cheio.xlsx", "limite.xls", "limite.xlsx"}));
}

} // namespace
