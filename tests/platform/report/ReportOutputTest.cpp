/*
 * Tests how a Report built from the inconsistency definition reaches its outputs: a PDF file, a
 * printer and the on-screen preview. Each test starts from the fixture, which fills a table
 * pipeline with three records and sets a beforePrint hook that fills the company and period
 * labels, then picks a device and calls print(). Printers are swapped through setPrinterFactory
 * for one that writes a PDF, and the preview, print dialog, save dialog and exception handler are
 * driven through process-wide hooks that TearDown clears. Results are read back with poppler tools
 * through popplerOutput and pdfText.
 */
#include "LayoutHelpers.h"
#include "PdfText.h"
#include "WriteFailure.h"
#include "errors/InconsistencyReport.h"
#include "report/PreviewDialog.h"
#include "report/PrinterOutput.h"
#include "report/Report.h"
#include "report/ReportError.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/PrintDialog.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kobri::report;
using namespace kobri::report::test;

namespace
{

// Each part is searched for from just past the end of the previous match, so the parts must appear
// in this order without overlapping. Example: for "ab cd" with parts {"cd", "ab"}, "cd" is found
// at 3, the next search starts at 5 and "ab" fails. ASSERT_GE only returns from this helper, so
// the calling test goes on after a missing part.
void expectInOrder(const QString& text, const QStringList& parts)
{
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = text.indexOf(part, from);
        ASSERT_GE(at, 0) << "'" << part.toStdString() << "' missing after position " << from << " in:\n"
                         << text.toStdString();
        // Skipping the whole match, not one character, keeps a part from being found inside the
        // one before it.
        from = at + part.size();
    }
}

class ReportOutputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        report.definition() = inconsistencyReport();
        // The report holds the address of the fixture's data; data is declared before report, so
        // it is destroyed after it.
        report.setPipeline(&data);
        // Counting runs lets a test check that the hook fires once per print; the labels it fills
        // are the header texts the PDF tests look for.
        report.beforePrint = [this](Report& r) {
            ++beforePrintRuns;
            r.item("pplbEmpresa").text = "KOBRI ALIMENTOS LTDA";
            r.item("pplbPeriodo").text = "05/03/2024 a 05/03/2024";
        };
        data.addRow(record(1, "Conta contábil 1.1.2.01 inexistente no plano"));
        data.addRow(record(2, "Histórico padrão não cadastrado"));
        // The third description is long and holds an empty line, so the report has to wrap it and
        // keep a blank line between its paragraphs.
        data.addRow(record(3, "Centro de custo obrigatório para a conta 4.1.01 de despesas com fretes e "
                              "carretos de mercadorias vendidas a clientes\n\nVerifique o cadastro"));
    }

    // The hooks are global state, so a hook left set here would redirect printing, dialogs or
    // errors in later tests.
    void TearDown() override
    {
        setPrinterFactory({});
        PreviewDialog::setShownHook({});
        kobri::ui::setPrintDialogAnswerer({});
        kobri::ui::setSaveFileAnswerer({});
        kobri::ui::Application::instance().setExceptionHandler({});
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // The printer route then writes into a PDF file, so no real printer is needed; the file name
    // is captured by value because the factory runs later, during print().
    void printToPdfPrinter(const QString& file)
    {
        setPrinterFactory([file] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            return printer;
        });
    }

    QTemporaryDir dir;
    TablePipeline data{inconsistencyColumns()};
    Report report;
    int beforePrintRuns = 0;
};

TEST_F(ReportOutputTest, PdfFileHoldsTheTextsInOrder)
{
    const QString file = path("relatorio.pdf");
    report.setDevice(OutputDevice::PdfFile);
    report.setPdfFileName(file);
    report.print();

    EXPECT_EQ(beforePrintRuns, 1);
    // pdfinfo must report one page, A4 size and the title "Report".
    const QString info = popplerOutput("pdfinfo", {file});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Report\\n"))) << info.toStdString();

    const QString text = pdfText(file);
    expectInOrder(text, {"Relação Inconsistências Contabilização",
                         "Empresa:",
                         "KOBRI ALIMENTOS LTDA",
                         "Período:",
                         "05/03/2024 a 05/03/2024",
                         "Empresa",
                         "Data",
                         "Chave",
                         "Espécie",
                         "Documento",
                         "Descrição",
                         "1001",
                         "DOC-1",
                         "Conta contábil 1.1.2.01",
                         "1002",
                         "DOC-2",
                         "Histórico padrão",
                         "1003",
                         "DOC-3",
                         "Centro de custo",
                         "carretos",
                         "Verifique o cadastro",
                         "Emissão:",
                         QDate::currentDate().toString("dd/MM/yyyy"),
                         "Pag.:",
                         "1"});
    // the empty line of the third description is printed: a blank line between its two paragraphs
    EXPECT_TRUE(text.contains(QRegularExpression("clientes\\s*\\n\\s*\\n\\s+Verifique o cadastro")))
        << text.toStdString();

    // a picture of the page, to look at
    const QString pictures = QDir(qEnvironmentVariable("KOBRI_BIN_DIR", QDir::tempPath())).filePath("../report-pages");
    QDir().mkpath(pictures);
    // The output of pdftoppm is not checked; only the picture it leaves behind matters.
    popplerOutput("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1", file, pictures + "/inconsistencias"});
}

TEST_F(ReportOutputTest, PagesOfAPdfRepeatHeaderAndFooter)
{
    // Rows 4 to 80 add 77 records, which push the report onto the second page the assertion below
    // requires.
    for (int i = 4; i <= 80; ++i)
        data.addRow(record(i));
    const QString file = path("paginas.pdf");
    report.setDevice(OutputDevice::PdfFile);
    report.setPdfFileName(file);
    report.print();

    // pdftotext separates pages with form feeds; SkipEmptyParts drops the empty piece after the
    // last one.
    const QStringList pages = pdfText(file).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        expectInOrder(pages[i], {"Relação Inconsistências Contabilização", "KOBRI ALIMENTOS LTDA", "Descrição"});
        // The page number ends each page's text: page index i shows i + 1.
        EXPECT_TRUE(pages[i].contains(QRegularExpression(QStringLiteral("Pag\\.:\\s+%1\\s*$").arg(i + 1))))
            << pages[i].toStdString();
    }
    // The last record lands on page 2, after that page's repeated column headings.
    expectInOrder(pages[1], {"Descrição", "DOC-80"});
}

TEST_F(ReportOutputTest, PrinterGetsA4PagesNamedAfterTheDocument)
{
    const QString file = path("impressora.pdf");
    printToPdfPrinter(file);
    report.setDevice(OutputDevice::Printer);
    // With the printer factory set, the Printer device writes through the factory's QPrinter, so
    // the PDF shows the page size and title the report gave the printer.
    report.print();

    const QString info = popplerOutput("pdfinfo", {file});
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Report\\n"))) << info.toStdString();
    expectInOrder(pdfText(file), {"KOBRI ALIMENTOS LTDA", "DOC-1", "DOC-2", "DOC-3", "Pag.:"});
}

TEST_F(ReportOutputTest, OutputErrorsAreReportErrors)
{
    report.setDevice(OutputDevice::PdfFile);
    // A path under folders that do not exist, then an empty file name: both must come out as
    // ReportError, not another exception type.
    report.setPdfFileName(path("sem/pasta/relatorio.pdf"));
    EXPECT_THROW(report.print(), ReportError);

    report.setPdfFileName({});
    EXPECT_THROW(report.print(), ReportError);
}

TEST_F(ReportOutputTest, APdfThatCannotBeWrittenIsAnErrorAndLeavesTheEarlierFile)
{
    struct Case {
        const char* name;
        bool printer; ///< through a printer that prints to the file, else the report's PDF file output
        bool device;  ///< onto a copy of /dev/full, else under a file size limit
    };
    // Three routes: the report's own PDF output under a size limit, a printer writing the PDF
    // under a size limit, and the PDF output onto a file whose writes fail.
    const Case cases[] = {{"arquivo", false, false}, {"impressora", true, false}, {"dispositivo", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        // The target is prepared with earlier content so the test can check that a failed print
        // leaves it untouched; make returns an empty string when the target is ready, else a
        // reason.
        const writefailure::FailingTarget target{file, c.device, "relatório anterior"};
        const QString failure = target.make();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        report.setDevice(c.printer ? OutputDevice::Printer : OutputDevice::PdfFile);
        report.setPdfFileName(file);
        // The factory is set for every case but only used when the device is Printer.
        printToPdfPrinter(file);
        try {
            // The limit exists only inside the try block, so it covers print() and is gone before
            // the checks and the next case.
            const writefailure::FileSizeLimit limit(4096);
            report.print();
            ADD_FAILURE() << "the report said it printed";
        } catch (const ReportError& e) {
            // The message must name the file in quotes and then give a reason after the colon.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(file)))
                << e.message().toStdString();
        }
        EXPECT_TRUE(target.unchanged());
    }
    // Only the three targets remain in the folder: no temporary or partial file is left beside
    // them.
    EXPECT_EQ(writefailure::entriesOf(dir.path()), (QStringList{"arquivo.pdf", "dispositivo.pdf", "impressora.pdf"}));
}

TEST_F(ReportOutputTest, PreviewNavigatesZoomsAndPrints)
{
    for (int i = 4; i <= 80; ++i)
        data.addRow(record(i));
    const QString file = path("previa.pdf");
    printToPdfPrinter(file);
    bool shown = false;
    // The preview is modal, so the hook runs while it is shown and every check here happens before
    // print() returns.
    PreviewDialog::setShownHook([&](PreviewDialog& preview) {
        shown = true;
        ASSERT_TRUE(preview.isModal());
        auto* label = preview.findChild<QLabel*>("pageLabel");
        auto action = [&](const char* name) { return preview.findChild<QAction*>(name); };
        EXPECT_EQ(label->text().trimmed(), "Página 1 de 2");
        // On the first page there is no prior page to go to.
        EXPECT_FALSE(action("priorPage")->isEnabled());

        action("nextPage")->trigger();
        EXPECT_EQ(preview.pageIndex(), 1);
        EXPECT_EQ(label->text().trimmed(), "Página 2 de 2");
        EXPECT_FALSE(action("nextPage")->isEnabled());
        EXPECT_FALSE(action("lastPage")->isEnabled());
        action("firstPage")->trigger();
        EXPECT_EQ(preview.pageIndex(), 0);
        // Key clicks need the window active; without the wait, PageDown and Home might not reach
        // the preview.
        preview.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        QTest::keyClick(&preview, Qt::Key_PageDown);
        EXPECT_EQ(preview.pageIndex(), 1);
        QTest::keyClick(&preview, Qt::Key_Home);
        EXPECT_EQ(preview.pageIndex(), 0);

        const int width100 = preview.pageImage().width();
        preview.setZoomPercent(200);
        // Doubling the zoom doubles the picture width, within one pixel of rounding.
        EXPECT_NEAR(preview.pageImage().width(), 2 * width100, 1);
        // At 100 % the page is A4 width at 96 dpi: 210.079 / 25.4 × 96 ≈ 794 pixels.
        EXPECT_NEAR(width100, 210.079 / 25.4 * 96, 1);

        // Printing from the preview must leave it open; the two-page PDF it writes is checked
        // after print() returns.
        action("print")->trigger();
        EXPECT_TRUE(preview.isVisible());
    });
    report.setDevice(OutputDevice::Screen);
    report.print();

    EXPECT_TRUE(shown);
    const QString info = popplerOutput("pdfinfo", {file});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
}

TEST_F(ReportOutputTest, PrintingErrorInThePreviewGoesToTheErrorHandler)
{
    QString handled;
    kobri::ui::Application::instance().setExceptionHandler(
        [&](const std::exception& e) { handled = kobri::messageOf(e); });
    // The factory throws, so printing from the preview fails; the test expects the message at the
    // application's exception handler, not escaping print().
    setPrinterFactory([]() -> std::unique_ptr<QPrinter> { throw ReportError("Impressora fora de linha."); });
    bool stillOpen = false;
    PreviewDialog::setShownHook([&](PreviewDialog& preview) {
        preview.findChild<QAction*>("print")->trigger();
        // Read right after the trigger: the failure must not close the preview.
        stillOpen = preview.isVisible();
    });
    report.setDevice(OutputDevice::Screen);
    report.print();

    EXPECT_EQ(handled, "Impressora fora de linha.");
    EXPECT_TRUE(stillOpen);
}

/// Answers the print dialog by choosing to print into a PDF file, as a user without printers does.
void choosePdfFileInThePrintDialog(const QString& file, int* asked)
{
    // Counts each time the dialog is asked, checks the portrait orientation the report set, points
    // the printer at the file and returns true to accept.
    kobri::ui::setPrintDialogAnswerer([file, asked](QPrinter& printer) {
        ++*asked;
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
        printer.setOutputFileName(file);
        return true;
    });
}

TEST_F(ReportOutputTest, PreviewSavesAsPdfAndPrintsToTheFileChosenInThePrintDialog)
{
    const QString saved = path("salvo.pdf");
    const QString printed = path("impresso.pdf");
    kobri::ui::setSaveFileAnswerer([&](const kobri::ui::SaveFileRequest& request) {
        EXPECT_EQ(request.defaultExtension, "pdf");
        return saved;
    });
    int asked = 0;
    choosePdfFileInThePrintDialog(printed, &asked);
    PreviewDialog::setShownHook([&](PreviewDialog& preview) {
        preview.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        // Ctrl+S goes through the save answerer, which returns the saved path; Ctrl+P goes through
        // the print dialog answerer, which points the printer at the printed path.
        QTest::keyClick(&preview, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&preview, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(preview.isVisible());
        // A picture of the dialog is kept only when the output-folder environment variable is set.
        if (const QString keep = qEnvironmentVariable("KOBRI_TEST_OUTPUT_DIR"); !keep.isEmpty())
            preview.grab().save(QDir(keep).filePath("previa-relatorio.png"));
    });
    report.setDevice(OutputDevice::Screen);
    report.print();

    // The print dialog must be asked exactly once; the save does not go through it.
    EXPECT_EQ(asked, 1);
    for (const QString& file : {saved, printed}) {
        SCOPED_TRACE(file.toStdString());
        expectInOrder(pdfText(file), {"Relação Inconsistências Contabilização", "KOBRI ALIMENTOS LTDA",
                                      "Conta contábil 1.1.2.01 inexistente no plano", "Verifique o cadastro"});
    }
}

TEST_F(ReportOutputTest, CancellingTheSaveOrThePrintDialogWritesNothing)
{
    // An empty save path and a refused print dialog must both count as cancels.
    kobri::ui::setSaveFileAnswerer([](const kobri::ui::SaveFileRequest&) { return QString(); });
    kobri::ui::setPrintDialogAnswerer([](QPrinter&) { return false; });
    PreviewDialog::setShownHook([&](PreviewDialog& preview) {
        preview.findChild<QAction*>("save")->trigger();
        preview.findChild<QAction*>("print")->trigger();
    });
    report.setDevice(OutputDevice::Screen);
    report.print();
    report.setDevice(OutputDevice::Printer);
    if (QPrinterInfo::defaultPrinter().isNull())
        report.print(); // without printers, the printer route asks too

    // No route may leave any file in the test folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ReportOutputTest, WithoutPrintersThePrinterRouteAsksForAPdfFile)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this computer has a default printer, which the printer route uses without asking";
    const QString printed = path("sem-impressora.pdf");
    int asked = 0;
    choosePdfFileInThePrintDialog(printed, &asked);
    report.setDevice(OutputDevice::Printer);
    // With no default printer, the printer route has to go through the print dialog, whose answer
    // chooses the PDF file.
    report.print();

    EXPECT_EQ(asked, 1);
    expectInOrder(pdfText(printed), {"Relação Inconsistências Contabilização", "Histórico padrão não cadastrado"});
}

} // namespace
