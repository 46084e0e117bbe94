/*
 * Runs the kobri program's consulta and detalhe commands as a separate process against a test
 * database. Each test checks the exit code, standard output, standard error and the files written:
 * CSV, spreadsheets, a PDF of the grid and chart images. Every test gets a fresh fixture database
 * with one load, plus a temporary directory for its outputs. runKobri returns what the process
 * printed, and helpers read back the spreadsheets and the PDF text.
 */
#include "KobriProcess.h"
#include "LoadFixture.h"
#include "PdfText.h"
#include "SheetReader.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

/// Whether the page shows every one of the texts.
void expectShown(const QString& page, const QStringList& texts)
{
    for (const QString& text : texts)
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << " not in:\n" << page.toStdString();
}

/// One load of company 1 on 10/03/2026 with two orders and their invoices.
class CommandTest : public ::testing::Test
{
protected:
    // Load 7, with freight 1000, holds orders 70 and 71, and order 70 has one item of weight 21.
    // Invoices 1 and 2 belong to the two orders, 71's under customer 101, and freight bill 501 of
    // 300 covers both invoices.
    CommandTest()
    {
        db.addLoad(7, {{"VALOR_FRETE", 1000}});
        db.addOrder(70, 7);
        db.addItem(700, 70, {{"QUANTIDADE_PESO", 21}});
        db.addInvoice(1, 70, 7);
        db.addOrder(71, 7, {{"CODIGO_CLIENTE", 101}});
        db.addInvoice(2, 71, 7, {{"CODIGO_CLIENTE", 101}});
        db.addFreightBill(501, 300, {1, 2});
    }
    // The arguments every consulta test shares, the fixture's database and company 1, followed by
    // the test's own.
    QStringList consulta(const QStringList& more) const
    {
        return QStringList{"consulta", "--db", db.path(), "--empresa", "1"} + more;
    }

    // Members of the test object, so each test gets its own database and an output directory that
    // QTemporaryDir removes when the object goes.
    LoadFixture db;
    QTemporaryDir out;
};

TEST_F(CommandTest, ConsultaWritesEveryColumnOfTheLoadQueryAsCsv)
{
    const KobriRun r = runKobri(consulta({"--de", "01/03/2026", "--ate", "31/03/2026"}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Without --saida the CSV goes to standard output: a header and one row for the single load in
    // the period.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList header = lines[0].split(u',');
    EXPECT_EQ(header.size(), 42);
    EXPECT_EQ(header.first(), "SEQUENCIAL_ROMANEIO");
    EXPECT_EQ(header.last(), "TOTAL_CUSTO_FRETE_TON");
    const QStringList row = lines[1].split(u',');
    ASSERT_EQ(row.size(), 42);
    // VALOR_PAGO_CTE is the 300 of freight bill 501, and CUSTO_FRETE's 47.619 equals the freight
    // of 1000 divided by the item's weight of 21, to three places.
    EXPECT_EQ(row[header.indexOf("SEQUENCIAL_ROMANEIO")], "7");
    EXPECT_EQ(row[header.indexOf("DATA")], "2026-03-10");
    EXPECT_EQ(row[header.indexOf("VALOR_CARGA")], "2000");
    EXPECT_EQ(row[header.indexOf("VALOR_FRETE")], "1000");
    EXPECT_EQ(row[header.indexOf("VALOR_PAGO_CTE")], "300");
    EXPECT_EQ(row[header.indexOf("CUSTO_FRETE")], "47.619");
}

// In Brazil's zone the clock went from 23:59 to 01:00 on 04/11/2018: that day had no local midnight.
TEST_F(CommandTest, ConsultaFindsTheLoadsOfADayWhoseMidnightTheLocalClockSkipped)
{
    // The load and the order's delivery both fall on that day, the delivery at its midnight.
    db.addLoad(8, {{"DATA", "2018-11-04 08:30:00"}});
    db.addOrder(80, 8, {{"DATA_ENTREGA", "2018-11-04 00:00:00"}});
    QProcessEnvironment brazil = QProcessEnvironment::systemEnvironment();
    // TZ is set for the child process only, so only the program runs in that zone.
    brazil.insert("TZ", "America/Sao_Paulo");
    const KobriRun r = runKobri(consulta({"--de", "04/11/2018", "--ate", "04/11/2018"}), brazil);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // A header and the one row of load 8; load 7 lies outside the day.
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    const QStringList header = lines[0].split(u',');
    const QStringList row = lines[1].split(u',');
    EXPECT_EQ(row[header.indexOf("SEQUENCIAL_ROMANEIO")], "8");
    EXPECT_EQ(row[header.indexOf("DATA")], "2018-11-04");
    EXPECT_EQ(row[header.indexOf("DATA_ENTREGA")], "2018-11-04");
    EXPECT_EQ(row[header.indexOf("MES_ANO")], "11/2018");
}

TEST_F(CommandTest, ConsultaWritesTheCsvFileAskedFor)
{
    const QString file = out.filePath("cargas.csv");
    const KobriRun r = runKobri(consulta({"--de", "10/03/2026", "--ate", "10/03/2026", "--saida", file}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With --saida the CSV goes to the file and nothing goes to standard output.
    EXPECT_TRUE(r.out.isEmpty());
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Two line breaks: the header and one row.
    EXPECT_EQ(QString::fromUtf8(csv.readAll()).count(u'\n'), 2);
}

TEST_F(CommandTest, ConsultaRefusesBadInputWithTheScreensWarnings)
{
    struct Case {
        QStringList args;
        const char* message;
    };
    // Each bad input is paired with the message expected on standard error: reversed or missing
    // dates, an impossible day, a non-numeric vehicle, an unknown option, an unknown format, and a
    // chart file that is neither .png nor .pdf.
    const Case cases[] = {
        {{"--de", "20/03/2026", "--ate", "10/03/2026"},
         "ATENÇÃO: A data final deve ser maior ou igual a data inicial."},
        {{"--ate", "10/03/2026"}, "ATENÇÃO: É necessário informar a data inicial."},
        {{"--de", "10/03/2026"}, "ATENÇÃO: É necessário informar a data final."},
        {{"--de", "31/02/2026", "--ate", "10/03/2026"}, "Data inicial inválida: 31/02/2026"},
        {{"--de", "01/03/2026", "--ate", "31/03/2026", "--veiculo", "dez"}, "Valor inválido para --veiculo: dez"},
        {{"--de", "01/03/2026", "--ate", "31/03/2026", "--placa", "X"}, "Opção desconhecida: --placa"},
        {{"--de", "01/03/2026", "--ate", "31/03/2026", "--formato", "ods"}, "Formato desconhecido: ods"},
        {{"--de", "01/03/2026", "--ate", "31/03/2026", "--grafico", "cargas.jpg"},
         "Informe o gráfico como ARQUIVO.png ou ARQUIVO.pdf: cargas.jpg"},
    };
    const QString file = out.filePath("cargas.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // --saida is added to every case so the test can check that a refusal writes no file.
        const KobriRun r = runKobri(consulta(c.args + QStringList{"--saida", file}));
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // The same path serves every case, and none may create it.
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST_F(CommandTest, ConsultaWritesSpreadsheetsReadableByOtherTools)
{
    for (const char* format : {"xlsx", "xls"}) {
        SCOPED_TRACE(format);
        const QString file = out.filePath(QStringLiteral("cargas.") + format);
        const KobriRun r =
            runKobri(consulta({"--de", "01/03/2026", "--ate", "31/03/2026", "--formato", format, "--saida", file}));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The screen's grid: bands, captions, the load and the footer totals (the screen tests compare every cell).
        const QJsonObject sheet = readSheet(file);
        // Four rows: bands, captions, the load and the footer totals, with 25 columns in the
        // caption row.
        ASSERT_EQ(sheet.value("rows").toArray().size(), 4);
        EXPECT_EQ(sheet.value("rows").toArray().at(1).toArray().size(), 25);
        EXPECT_EQ(cellAt(sheet, 0, 0).value("v").toString(), "Romaneio");
        EXPECT_EQ(cellAt(sheet, 1, 1).value("v").toString(), "Romaneio");
        EXPECT_EQ(cellAt(sheet, 1, 19).value("v").toString(), "Valor Frete ou Custo Veículo");
        const QJsonObject freight = cellAt(sheet, 2, 19);
        // "t" is the cell's type: "n" a number, "d" a date.
        EXPECT_EQ(freight.value("t").toString(), "n");
        EXPECT_EQ(freight.value("v").toDouble(), 1000);
        EXPECT_EQ(cellAt(sheet, 3, 19).value("v").toDouble(), 1000); // the footer sum
        EXPECT_EQ(cellAt(sheet, 2, 2).value("t").toString(), "d");   // DATA as a native date
    }
    // A spreadsheet cannot go to standard output, so leaving out --saida must fail.
    const KobriRun r = runKobri(consulta({"--de", "01/03/2026", "--ate", "31/03/2026", "--formato", "xlsx"}));
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("Informe --saida")) << r.err.toStdString();
}

TEST_F(CommandTest, ConsultaPrintsTheScreensGridAsPdfAcrossLandscapePages)
{
    const QString file = out.filePath("cargas.pdf");
    const KobriRun r = runKobri(consulta({"--de", "01/03/2026", "--ate", "31/03/2026", "--formato", "pdf", "--saida", file}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    const QString info = popplerOutput("pdfinfo", {file});
    // 841 or 842 by 595 points is A4 in landscape.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+84[12][.0-9]* x 595[.0-9]* pts"))) << info.toStdString();
    const QStringList pages = pdfText(file).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << "the 25 columns take more than one page across";
    for (const QString& page : pages) {
        // Each page across repeats the heading, the load number and the page's number.
        expectShown(page, {"Consulta Cargas Expedidas", "Empresa: ( 01)", "Período: 01/03/2026 a 31/03/2026",
                             "Romaneio", "7", "Emissão:", "Página"});
    }
    expectShown(pages.first(), {"Data", "Transportadora", "10/03/2026", "Página 1 de " + QString::number(pages.size())});
    const QString all = pages.join('\n');
    EXPECT_TRUE(all.contains("Valor Frete ou Custo Veículo"));
    // "1.000,00" is the freight written with Brazilian separators, shown once for the load and
    // again in the sum.
    EXPECT_GE(all.count("1.000,00"), 2) << "the freight of the load and its sum";
}

TEST_F(CommandTest, ConsultaDrawsTheThreeChartsOnOnePageAsPngOrPdf)
{
    const QString png = out.filePath("graficos.png");
    KobriRun r = runKobri(consulta({"--de", "01/03/2026", "--ate", "31/03/2026", "--grafico", png}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With --grafico alone, nothing goes to standard output.
    EXPECT_TRUE(r.out.isEmpty()) << "the charts were asked for, not the CSV";
    const QImage picture(png);
    // 1600 × 1100 pixels, the three charts sharing one image.
    EXPECT_EQ(picture.size(), QSize(1600, 1100));

    const QString pdf = out.filePath("graficos.pdf");
    r = runKobri(consulta({"--de", "01/03/2026", "--ate", "31/03/2026", "--grafico", pdf}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = pdfText(pdf);
    for (const char* shown : {"Cargas expedidas de 01/03/2026 a 31/03/2026, empresa 1", "Frete por mês",
                              "Custo do frete por tonelada", "Ocupação dos veículos", "Mar/2026",
                              "Transportadora (romaneios)", "Valor Frete ou Custo Veículo", "Frete Pago", "Sem capacidade"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " not in:\n" << text.toStdString();
}

TEST_F(CommandTest, ConsultaWritesTheCsvBesideTheChartsWhenAskedFor)
{
    const QString csv = out.filePath("cargas.csv");
    const QString pdf = out.filePath("graficos.pdf");
    // A period with no loads: the CSV is still written, and the chart page says there is nothing
    // to show, without any chart titles.
    const KobriRun r =
        runKobri(consulta({"--de", "01/01/2020", "--ate", "31/01/2020", "--saida", csv, "--grafico", pdf}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(csv));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Nenhum romaneio para exibir.")) << text.toStdString();
    EXPECT_FALSE(text.contains("Frete por mês"));
}

TEST_F(CommandTest, DetalheListsTheDocumentsOfOneLoad)
{
    const KobriRun r = runKobri({"detalhe", "--db", db.path(), "--romaneio", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // A header and two document lines for load 7.
    ASSERT_EQ(lines.size(), 3);
    const QStringList header = lines[0].split(u',');
    EXPECT_EQ(header.size(), 32);
    EXPECT_EQ(header.first(), "ORDEM_CARREGAMENTO");
    EXPECT_EQ(header.last(), "CTE_VALOR_TOTAL");
}

TEST_F(CommandTest, DetalheNeedsTheLoadNumber)
{
    // Without --romaneio the command fails, and its error names the missing option.
    const KobriRun r = runKobri({"detalhe", "--db", db.path()});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("--romaneio")) << r.err.toStdString();
}

} // namespace
